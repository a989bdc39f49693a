#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace tarnwick {

// A column of children, top to bottom (see HorizontalOrVerticalLayoutGroup).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace tarnwick
