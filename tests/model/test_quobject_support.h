/*
 * Compares two display objects field by field and their state bitmaps by content, not by pointer.
 * Link text, tentative rectangle, archive version and state codes are not compared, so a test that
 * cares about them must check them itself.
 */
#pragma once
// A comparison of everything a display object's record holds.
#include "model/quobject.h"

#include <gtest/gtest.h>

namespace detest {

inline void ExpectSameBitmap(const plat::MonoBitmap* a, const plat::MonoBitmap* b)
{
    // Both must be null or both set; on a mismatch the assertion leaves this helper before b could
    // be dereferenced as null.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a) {
        EXPECT_EQ(*a, *b);
    }
}

// Everything the record stores, the state bitmaps included.
inline void ExpectSameRecord(const CQuObject& a, const CQuObject& b)
{
    EXPECT_EQ(a.m_nKind, b.m_nKind);
    EXPECT_EQ(a.m_wOption, b.m_wOption);
    EXPECT_EQ(a.m_wStartFlag, b.m_wStartFlag);
    EXPECT_EQ(a.m_dwLink, b.m_dwLink);
    EXPECT_EQ(a.m_nLength, b.m_nLength);
    EXPECT_EQ(a.m_dwParam1, b.m_dwParam1);
    EXPECT_EQ(a.m_dwParam2, b.m_dwParam2);
    EXPECT_EQ(a.m_dwParam3, b.m_dwParam3);
    EXPECT_EQ(a.m_strText, b.m_strText);
    EXPECT_EQ(a.m_strStateText0, b.m_strStateText0);
    EXPECT_EQ(a.m_strStateText1, b.m_strStateText1);
    EXPECT_EQ(a.m_strStateText2, b.m_strStateText2);
    EXPECT_EQ(a.m_strStateText3, b.m_strStateText3);
    EXPECT_EQ(a.m_rect, b.m_rect);
    EXPECT_EQ(a.m_nState, b.m_nState);
    for (unsigned i = 0; i < CQuObject::kStateCount; ++i) {
        SCOPED_TRACE(i);
        ExpectSameBitmap(a.GetStateBitmap(i), b.GetStateBitmap(i));
    }
}

} // namespace detest
