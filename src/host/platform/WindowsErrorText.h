#pragma once

// Windows only: turns a Win32 error code or HRESULT into the system's message text.

#include <string>

namespace quenza::platform {

// UTF-8 text of FormatMessage for the code, without the trailing line break.
std::string windowsErrorText(unsigned long code);

} // namespace quenza::platform
