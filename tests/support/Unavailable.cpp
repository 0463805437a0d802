/*
 * Decides from the CI variable, ignoring case, whether a missing machine part fails a test.
 */
#include "tests/support/Unavailable.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace voxa::test {

bool MissingPartsFail() {
    const char* ci = std::getenv("CI");
    if (!ci) return false;
    std::string value(ci);
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value == "true" || value == "1" || value == "yes" || value == "on";
}

}  // namespace voxa::test
