/*
 * Checks three entries of the key table against fixed 64-bit constants.
 */
#include <gtest/gtest.h>
#include "board/keys.h"

TEST(Keys, TableHoldsTheBookFormatConstants) {
    EXPECT_EQ(key_random[0], 0x9D39247E33776D41ULL);
    EXPECT_EQ(key_random[768], 0x31D71DCE64B2C310ULL);
    EXPECT_EQ(key_random[780], 0xF8D626AAAF278509ULL);
}
