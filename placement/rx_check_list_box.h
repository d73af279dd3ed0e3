#pragma once
// The class of the main window's form list: the framework's check-list box as it is.
#include "framework/check_list_box.h"

namespace placement {

class TRxCheckListBox : public framework::TCheckListBox {
public:
    using TCheckListBox::TCheckListBox;
};

}  // namespace placement
