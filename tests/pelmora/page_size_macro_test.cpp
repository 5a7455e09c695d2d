// A C library that defines PAGE_SIZE in <limits.h> (the browser build's does) must not replace the
// page writer's design constant of that name: this file fails to compile when it does.
#include <climits>
#define PAGE_SIZE 65536

#include <gtest/gtest.h>

#include "pdf.h"

TEST(PageDesign, ASystemPageSizeMacroLeavesTheDesignConstant) {
    EXPECT_EQ(pelmora::Pdf::PAGE_SIZE.x, 595);
    EXPECT_EQ(pelmora::Pdf::PAGE_SIZE.y, 842);
    EXPECT_EQ(pelmora::Pdf::pageWidth, 489);
}
