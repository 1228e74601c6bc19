// codec.dll: the installer hands the sales ID to morvel_encode and stores
// the text it returns. The text format is described in salesid_codec.h and
// README.md.
//
// int morvel_encode(unsigned char* out, int32_t* outLen, const char* in,
//                   int32_t inLen, int32_t mode1, int32_t mode2)
//   *outLen   capacity of out on entry; the text length on return (also on
//             3, where it is the capacity that would have been needed)
//   mode1 = 1, mode2 = 0   keyed XOR, base64 armour (what the installer uses)
//   mode1 = 1, mode2 = 1   keyed XOR, hex armour
//   returns 0 ok, 1 null pointer or negative length, 2 unknown mode,
//           3 out too small
// When there is room, a NUL follows the text (not counted in *outLen) for
// callers that treat out as a C string.
//
// The name is exported undecorated through codec.def, so i686 callers
// find "morvel_encode" as well.
#include <stdint.h>

#include "salesid_codec.h"

extern "C" int __cdecl morvel_encode(unsigned char* out, int32_t* outLen,
                                     const char* in, int32_t inLen,
                                     int32_t mode1, int32_t mode2) {
  if (out == nullptr || outLen == nullptr || in == nullptr || inLen < 0 ||
      *outLen < 0)
    return salesid::kBadArgument;
  size_t capacity = static_cast<size_t>(*outLen);
  size_t produced = 0;
  int status = salesid::EncodeSalesId(reinterpret_cast<const uint8_t*>(in),
                                      static_cast<size_t>(inLen), mode1, mode2,
                                      out, capacity, &produced);
  if (status != salesid::kOk && status != salesid::kNoRoom) return status;
  *outLen = produced > INT32_MAX ? INT32_MAX : static_cast<int32_t>(produced);
  if (status == salesid::kOk && produced < capacity) out[produced] = 0;
  return status;
}
