#pragma once

#include <functional>

class QWidget;

// The up-down control beside a field or list: two arrow buttons, one above the other. The up
// arrow reports a change of -1, the down arrow +1.
QWidget* NewSpinArrows(const std::function<void(int change)>& moved);
