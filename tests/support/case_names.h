#pragma once

// Tables of cases for value-parameterised tests whose rows carry a `name`:
// each test is called after its row, and ctest's test list and a failure's
// "GetParam() = ..." show that name instead of the row's bytes (give the row
// type a PrintTo that calls printCaseName).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

// The row's name as a test name: letters and digits, anything else '_'.
std::string caseTestName(std::string_view name);

struct NamedCase {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseTestName(info.param.name);
    }
};

inline void printCaseName(std::string_view name, std::ostream* os) { *os << '"' << name << '"'; }
