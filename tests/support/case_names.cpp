/*
 * Builds test names by turning each non-alphanumeric byte into an underscore.
 */
#include "support/case_names.h"

#include <cctype>

std::string caseTestName(std::string_view name) {
    std::string out(name);
    for (char& ch : out)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return out;
}
