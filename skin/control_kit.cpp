#include "control_kit.h"

namespace skin {

HFONT CreateSkinFont(int characterHeight) {
    return CreateFontW(-characterHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"微软雅黑");
}

}  // namespace skin
