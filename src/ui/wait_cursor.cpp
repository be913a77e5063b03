#include "ui/wait_cursor.h"

#include "ui/front_end.h"

namespace ui {

// Pairs beginWaitCursor here with endWaitCursor on the same front end.
WaitCursor::WaitCursor() : m_frontEnd(&FrontEnd::current()) { m_frontEnd->beginWaitCursor(); }

WaitCursor::~WaitCursor() { m_frontEnd->endWaitCursor(); }

}  // namespace ui
