// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a system error for the programs' French messages: the errors
// a user meets while writing out (a full disk, a read-only folder, a refused
// permission) named by the programs themselves, any other in the system's
// French wording where its translations are installed.
#pragma once

#include <string>

namespace simulator {

// The French text of the error number `error_number` (an errno value), in
// lower case and without a final full stop, as it stands inside
// "écriture impossible sur la sortie standard (…)".
std::string SystemErrorText(int error_number);

}  // namespace simulator
