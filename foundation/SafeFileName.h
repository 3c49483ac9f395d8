#pragma once
// Operator text (serial numbers, statistics fields, operations) that becomes part of a file
// name: it must neither leave the folder it is written to nor name a device.
#include <string>
#include <string_view>

namespace zantrel {

// The text with every path separator, "..", control character and character a Windows file
// name cannot hold (< > : " | ? *) replaced by "_"; a reserved device name (CON, PRN, AUX, NUL,
// COM1-9, LPT1-9, in any case, alone or before a ".") gets a "_" added after it. Everything
// else, blanks included, stays as it is.
std::string SafeFileName(std::string_view text);

}  // namespace zantrel
