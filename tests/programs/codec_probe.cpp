// Loads codec.dll the way the installer does (by path, then the export by
// its plain name) and writes what morvel_encode returns, so the Python
// decoder can be checked against the real DLL.
//
//   codec_probe.exe <codec.dll> <output file> [text, default "abc"]
//
// The text is passed on as UTF-8. Exit code: morvel_encode's result, or 10
// when the DLL or export is missing, 11 when the output cannot be written.
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef int(__cdecl* EncodeFn)(unsigned char*, int32_t*, const char*, int32_t,
                               int32_t, int32_t);

int wmain(int argc, wchar_t** argv) {
  if (argc < 3 || argc > 4) {
    fputs("usage: codec_probe <codec.dll> <output file> [text]\n", stderr);
    return 2;
  }
  HMODULE dll = LoadLibraryW(argv[1]);
  EncodeFn encode =
      dll != nullptr
          ? reinterpret_cast<EncodeFn>(
                reinterpret_cast<void*>(GetProcAddress(dll, "morvel_encode")))
          : nullptr;
  if (encode == nullptr) {
    fprintf(stderr, "codec_probe: no morvel_encode (error %lu)\n", GetLastError());
    return 10;
  }

  char text[1024] = "abc";
  if (argc == 4 &&
      WideCharToMultiByte(CP_UTF8, 0, argv[3], -1, text, sizeof(text), nullptr,
                          nullptr) == 0) {
    fputs("codec_probe: text too long\n", stderr);
    return 2;
  }

  unsigned char out[500];
  int32_t outLen = sizeof(out);
  int rc = encode(out, &outLen, text, static_cast<int32_t>(strlen(text)), 1, 0);
  if (rc != 0) {
    fprintf(stderr, "codec_probe: morvel_encode returned %d\n", rc);
    return rc;
  }
  FILE* f = _wfopen(argv[2], L"wb");
  if (f == nullptr || fwrite(out, 1, static_cast<size_t>(outLen), f) != static_cast<size_t>(outLen)) {
    if (f != nullptr) fclose(f);
    fputs("codec_probe: cannot write output\n", stderr);
    return 11;
  }
  return fclose(f) == 0 ? 0 : 11;
}
