/*
 * Takes the sales id from the installer's own path, encodes it with the codec library's export and
 * writes the result into the config folder.
 */
#include "file_primitives.h"
#include "helper_rules.h"
#include "install_log.h"
#include "platform.h"
#include "post_install.h"

namespace {

constexpr int32_t kEncodedCapacity = 500;
constexpr int32_t kEncodeMode = 1;
constexpr int32_t kEncodeVariant = 0;

}  // namespace

int WriteSalesIdFile(const wchar_t* folder) {
    char ownPath[kTextSize];
    char salesId[kSalesIdSize];
    if (!platform::OwnPathNarrow(ownPath) || !ExtractSalesId(ownPath, salesId)) return 0;

    wchar_t config[kTextSize];
    wchar_t library[kTextSize];
    wchar_t target[kTextSize];
    if (!JoinPath(config, folder, L"\\config") || !JoinPath(library, folder, L"\\codec.dll") ||
        !JoinPath(target, config, L"\\subSalesID.txt")) {
        AppendInstallLog(L"sales id paths too long, skipped", static_cast<int32_t>(kErrorPathTooLong));
        return 0;
    }
    uint32_t error = 0;
    // A failure to create the folder is not checked here; the later file write then simply fails.
    if (!platform::IsDirectory(config)) platform::MakeDirectory(config, &error);

    platform::SalesIdEncoder encode = platform::LoadSalesIdEncoder(library);
    if (encode == nullptr) return 0;
    unsigned char encoded[kEncodedCapacity] = {};
    // The capacity goes in, and the encoder writes back the length it produced.
    int32_t length = kEncodedCapacity;
    int32_t salesIdLength = static_cast<int32_t>(BoundedLength(salesId, kSalesIdSize));
    if (encode(encoded, &length, salesId, salesIdLength, kEncodeMode, kEncodeVariant) != 0) return 0;

    // A codec that reports more than the buffer holds is not trusted past it;
    // its output is ASCII armour, so no line-end translation applies.
    if (length < 0 || encoded[0] == 0) length = 0;
    if (length > kEncodedCapacity) length = kEncodedCapacity;
    platform::WriteWholeFile(target, encoded, static_cast<uint32_t>(length), &error);
    // Returns 1 once the encoder has succeeded, even when the write itself failed.
    return 1;
}
