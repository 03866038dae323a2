#include "export/ExportCapacity.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(ExportCapacity, TwoOnlyForTheExactListedBrands)
{
    const std::pair<const char*, int> cases[] = {
        {"Apple M3 Ultra", 2}, {"Apple M1 Max", 2}, {"Apple M5 Max", 2},   {"Apple M4 Pro", 1},
        {"Apple M4 Ultra", 1}, {"Apple M4 Max (16 cores)", 1},            {"apple m2 max", 1},
        {"Intel(R) Core(TM) i9-9980HK CPU @ 2.40GHz", 1},                 {"", 1},
    };
    for (const auto& [brand, expected] : cases)
        EXPECT_EQ(ExportCapacity::limit(brand), expected) << brand;
}

TEST(ExportCapacity, ReadsTheFirstModelNameOfCpuInfo)
{
    EXPECT_EQ(ExportCapacity::fromCpuInfo("processor\t: 0\nvendor_id\t: Apple\nmodel name\t: Apple M2 Ultra\n"
                                          "processor\t: 1\nmodel name\t: Apple M2 Pro\n"),
              2);
    EXPECT_EQ(ExportCapacity::fromCpuInfo("processor\t: 0\nmodel name\t: AMD EPYC 7B13 64-Core Processor\n"), 1);
    EXPECT_EQ(ExportCapacity::fromCpuInfo("processor\t: 0\nCPU implementer\t: 0x41\n"), 1);
    EXPECT_EQ(ExportCapacity::current(), 1);
}
