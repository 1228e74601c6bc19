// Sales-ID armour used by codec.dll (morvel_encode) and by the native tests.
// It stays free of platform headers so the same code is tested on the build
// host; tests/programs/salesid_codec.py is the matching decoder and must be
// changed together with this file.
//
// Text produced for plain bytes P (length n), version 1:
//
//   "MV" M A BODY
//   M     '1'           mode1 == 1, the only keystream so far
//   A     'B'           mode2 == 0: BODY is RFC 4648 base64 of C, '=' padded
//         'H'           mode2 == 1: BODY is uppercase hex of C, 2 digits a byte
//   C[i] = P[i] XOR K[i]
//   K[i] = top byte (bits 24..31) of the state after the (i+1)-th xorshift32
//          step (s ^= s << 13; s ^= s >> 17; s ^= s << 5), starting from
//          s = 0x4D56C0DE XOR (mode1 * 0x9E3779B9) mod 2^32
//
// The mode letters sit in the clear so a decoder needs nothing but the text.
// The XOR only keeps the ID from being read or edited by eye in the file the
// installer leaves behind; it is not meant to resist anyone with this source.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace salesid {

enum Status : int {
  kOk = 0,
  kBadArgument = 1,   // null pointer or a negative length
  kUnknownMode = 2,
  kNoRoom = 3,        // output capacity too small; *outLen holds what is needed
  kMalformed = 4,     // decoder input is not text this codec produced
};

constexpr uint32_t kKey = 0x4D56C0DEu;
constexpr size_t kHeaderSize = 4;

namespace detail {

constexpr char kBase64[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHex[] = "0123456789ABCDEF";

inline uint32_t Seed(int32_t mode1) {
  uint32_t s = kKey ^ (static_cast<uint32_t>(mode1) * 0x9E3779B9u);
  return s != 0 ? s : kKey;  // xorshift32 would emit zeros forever from 0
}

inline uint8_t NextKeyByte(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  // The low bits of xorshift32 are its weakest; the top byte is as cheap.
  return static_cast<uint8_t>(s >> 24);
}

// The armour letter for (mode1, mode2), or 0 when the pair is unknown.
inline char ArmourLetter(int32_t mode1, int32_t mode2) {
  if (mode1 != 1) return 0;
  if (mode2 == 0) return 'B';
  if (mode2 == 1) return 'H';
  return 0;
}

inline int Base64Value(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

inline int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace detail

// Bytes EncodeSalesId produces for inLen plain bytes; 0 for an unknown mode
// or a length whose text would not be addressable (a real text is never 0).
inline size_t EncodedSize(size_t inLen, int32_t mode1, int32_t mode2) {
  char armour = detail::ArmourLetter(mode1, mode2);
  if (armour == 0) return 0;
  if (inLen > (SIZE_MAX - kHeaderSize) / 2 - 2) return 0;
  size_t body = armour == 'B' ? (inLen + 2) / 3 * 4 : inLen * 2;
  return kHeaderSize + body;
}

// Writes the text for in[0..inLen) to out (capacity cap). No terminator is
// written. On kOk and kNoRoom, *outLen receives the text's length.
inline int EncodeSalesId(const uint8_t* in, size_t inLen, int32_t mode1,
                         int32_t mode2, uint8_t* out, size_t cap,
                         size_t* outLen) {
  if ((in == nullptr && inLen != 0) || out == nullptr || outLen == nullptr)
    return kBadArgument;
  char armour = detail::ArmourLetter(mode1, mode2);
  if (armour == 0) return kUnknownMode;
  size_t need = EncodedSize(inLen, mode1, mode2);
  if (need == 0) {
    *outLen = SIZE_MAX;
    return kNoRoom;
  }
  *outLen = need;
  if (need > cap) return kNoRoom;

  out[0] = 'M';
  out[1] = 'V';
  out[2] = static_cast<uint8_t>('0' + mode1);
  out[3] = static_cast<uint8_t>(armour);
  uint8_t* o = out + kHeaderSize;
  uint32_t s = detail::Seed(mode1);

  if (armour == 'H') {
    for (size_t i = 0; i < inLen; ++i) {
      uint8_t c = in[i] ^ detail::NextKeyByte(s);
      *o++ = detail::kHex[c >> 4];
      *o++ = detail::kHex[c & 15];
    }
    return kOk;
  }

  for (size_t i = 0; i < inLen; i += 3) {
    size_t left = inLen - i;
    uint32_t group = static_cast<uint32_t>(in[i] ^ detail::NextKeyByte(s)) << 16;
    if (left > 1) group |= static_cast<uint32_t>(in[i + 1] ^ detail::NextKeyByte(s)) << 8;
    if (left > 2) group |= static_cast<uint32_t>(in[i + 2] ^ detail::NextKeyByte(s));
    o[0] = detail::kBase64[(group >> 18) & 63];
    o[1] = detail::kBase64[(group >> 12) & 63];
    o[2] = left > 1 ? detail::kBase64[(group >> 6) & 63] : '=';
    o[3] = left > 2 ? detail::kBase64[group & 63] : '=';
    o += 4;
  }
  return kOk;
}

// Inverse of EncodeSalesId for a whole text (no surrounding whitespace or
// terminator). On kOk and kNoRoom, *outLen receives the plain length.
inline int DecodeSalesId(const uint8_t* in, size_t inLen, uint8_t* out,
                         size_t cap, size_t* outLen) {
  if ((in == nullptr && inLen != 0) || (out == nullptr && cap != 0) ||
      outLen == nullptr)
    return kBadArgument;
  if (inLen < kHeaderSize || in[0] != 'M' || in[1] != 'V' || in[2] < '0' ||
      in[2] > '9')
    return kMalformed;
  int32_t mode1 = in[2] - '0';
  char armour = static_cast<char>(in[3]);
  if (detail::ArmourLetter(mode1, 0) != armour &&
      detail::ArmourLetter(mode1, 1) != armour)
    return kUnknownMode;

  const uint8_t* body = in + kHeaderSize;
  size_t bodyLen = inLen - kHeaderSize;
  size_t plainLen;
  if (armour == 'H') {
    if (bodyLen % 2 != 0) return kMalformed;
    plainLen = bodyLen / 2;
  } else {
    if (bodyLen % 4 != 0) return kMalformed;
    size_t pad = 0;
    if (bodyLen > 0 && body[bodyLen - 1] == '=') ++pad;
    if (bodyLen > 1 && body[bodyLen - 2] == '=') ++pad;
    plainLen = bodyLen / 4 * 3 - pad;
  }
  *outLen = plainLen;
  if (plainLen > cap) return kNoRoom;

  uint32_t s = detail::Seed(mode1);
  if (armour == 'H') {
    for (size_t i = 0; i < plainLen; ++i) {
      int hi = detail::HexValue(body[2 * i]);
      int lo = detail::HexValue(body[2 * i + 1]);
      if (hi < 0 || lo < 0) return kMalformed;
      out[i] = static_cast<uint8_t>((hi << 4) | lo) ^ detail::NextKeyByte(s);
    }
    return kOk;
  }

  size_t produced = 0;
  for (size_t i = 0; i < bodyLen; i += 4) {
    bool last = i + 4 == bodyLen;
    uint32_t group = 0;
    size_t bytes = 3;
    for (size_t k = 0; k < 4; ++k) {
      uint8_t c = body[i + k];
      int v;
      if (c == '=' && last && k >= 2) {
        // Padding may only end the text: "x=y=" is not base64.
        if (k == 2 && body[i + 3] != '=') return kMalformed;
        if (bytes == 3) bytes = k - 1;
        v = 0;
      } else {
        v = detail::Base64Value(c);
        if (v < 0) return kMalformed;
      }
      group = (group << 6) | static_cast<uint32_t>(v);
    }
    for (size_t k = 0; k < bytes; ++k)
      out[produced++] =
          static_cast<uint8_t>(group >> (16 - 8 * k)) ^ detail::NextKeyByte(s);
  }
  return kOk;
}

}  // namespace salesid
