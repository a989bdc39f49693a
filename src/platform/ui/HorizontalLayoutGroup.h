#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace tarnwick {

// A row of children, left to right (see HorizontalOrVerticalLayoutGroup).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace tarnwick
