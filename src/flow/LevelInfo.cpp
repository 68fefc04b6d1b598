// Level title holder.
#include "flow/LevelInfo.h"

namespace sl {

Ref<LevelInfo> LevelInfo::levelInfo;

void LevelInfo::onCreate() {
    levelInfo = this;
}

}  // namespace sl
