// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linebreaks.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

// Stored text, the editor's text, and whether the editor's text comes back stored as it was.
struct LineBreakCase
{
    const char *stored;
    const char *editor;
    bool roundTrip;
};

TEST(LineBreaks, CrLfInStoreLfInEditors)
{
    const LineBreakCase cases[] = {
        {"", "", true},
        {"one line", "one line", true},
        {"one\r\ntwo", "one\ntwo", true},
        {"a\r\n\r\nb\r\n", "a\n\nb\n", true},
        // A lone LF or CR (a hand edit) reaches the editor untouched; the LF is stored back
        // as CR LF, the CR as it was.
        {"one\ntwo", "one\ntwo", false},
        {"one\rtwo", "one\rtwo", true},
    };
    for (const LineBreakCase &c : cases) {
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(core::toEditorLineBreaks(stored), QString::fromLatin1(c.editor)) << c.stored;
        EXPECT_EQ(core::toStoredLineBreaks(QString::fromLatin1(c.editor)) == stored, c.roundTrip)
            << c.stored;
    }
    EXPECT_EQ(core::toStoredLineBreaks("one\ntwo"), "one\r\ntwo");
}

} // namespace
