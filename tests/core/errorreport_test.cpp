// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/errorreport.h"
#include "app/messages.h"
#include "core/reportplaces.h"
#include "platform/statementtrap.h"
#include "tests/support/qtprinters.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

namespace {

// Keeps every report the trap sends, in arrival order, so a test can check which statement number
// and which description reached the sink.
struct RecordingSink : platform::ErrorSink
{
    struct Report
    {
        platform::ErrorContext where;
        QString description;
    };
    std::vector<Report> reports;
    void report(const platform::ErrorContext &where, const QString &description) override
    {
        reports.push_back({where, description});
    }
};

// The location text already ends in a space, so the body adds only "at line" and the number after
// it. The description ends in CR LF, but the request follows two bare CRs; changing either break
// alters this exact text.
TEST(ErrorReport, BodyHasDescriptionLocationLineAndRequest)
{
    const QString body = core::errorReportBody(
        QStringLiteral("File not found"),
        core::errorLocationText(QStringLiteral("Form1"), QStringLiteral("PushButton4_Click")), 12);
    EXPECT_EQ(body, QStringLiteral("File not found\r\n"
                                   "in Albrivo11/7/2013.Form1.PushButton4_Click at line 12\r\r"
                                   "Please email screenshot of this message to "
                                   "support@albrivo.example"));
}

// The location is "in", the program's dotted place, the form and the handler, with a trailing
// space left for the line number.
TEST(ErrorReport, LocationTextsOfBothForms)
{
    EXPECT_EQ(core::errorLocationText("Form2", "PushButton3_Click"),
              QStringLiteral("in Albrivo11/7/2013.Form2.PushButton3_Click "));
    // Pins the caption that goes with these reports to its exact text.
    EXPECT_STREQ(app::kApplicationErrorCaption, "Application Error");
}

// Statements 2 and 3 throw, yet 4 still runs: run catches the Failure, reports it with the number
// it was given and returns, so the handler carries on with the next statement.
TEST(StatementTrap, ReportsEachFailingStatementInOrderAndGoesOn)
{
    RecordingSink sink;
    platform::StatementTrap trap(&sink, "Form1", "PushButton4_Click");
    std::vector<int> ran;
    trap.run(1, [&] { ran.push_back(1); });
    trap.run(2, [&] { throw platform::Failure("first"); });
    trap.run(3, [&] { throw platform::Failure("second"); });
    trap.run(4, [&] { ran.push_back(4); });

    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
    ASSERT_EQ(sink.reports.size(), 2u);
    EXPECT_EQ(sink.reports[0].where.statement, 2);
    EXPECT_EQ(sink.reports[0].description, QStringLiteral("first"));
    EXPECT_EQ(sink.reports[1].where.statement, 3);
    // Cutting the body at the first CR LF and then at the next CR isolates the location line,
    // which shows that the statement number (3 here) becomes the reported line.
    EXPECT_EQ(core::errorReportBody(sink.reports[1].where, sink.reports[1].description)
                  .section(QLatin1String("\r\n"), 1)
                  .section(QLatin1Char('\r'), 0, 0),
              QStringLiteral("in Albrivo11/7/2013.Form1.PushButton4_Click at line 3"));
    // failures() counts the statements that threw, here two of the four run.
    EXPECT_EQ(trap.failures(), 2);
}

// Several constants share a text (kEditHandler and kSaveHandler are both PushButton2_Click), so
// the whole joined sequence is compared in order, not a set of distinct names.
TEST(ReportPlaces, NamesAreExact)
{
    const char *const places[] = {
        core::kMainForm, core::kCaptionForm, core::kAddFilesHandler, core::kEditHandler,
        core::kAddFolderHandler, core::kBuildHandler, core::kChooseFolderHandler,
        core::kClearListHandler, core::kClearTitlesHandler, core::kClearCaptionsHandler,
        core::kChooseColorHandler, core::kMoveDownHandler, core::kMoveUpHandler,
        core::kSaveHandler, core::kCancelHandler, core::kPreviousHandler, core::kNextHandler};
    QStringList names;
    for (const char *place : places)
        names << QString::fromLatin1(place);
    EXPECT_EQ(names.join(' '),
              "Form1 Form2 PushButton1_Click PushButton2_Click PushButton3_Click "
              "PushButton4_Click PushButton5_Click PushButton6_Click PushButton7_Click "
              "PushButton8_Click PushButton10_Click PushButton11_Click PushButton12_Click "
              "PushButton2_Click PushButton3_Click PushButton4_Click PushButton5_Click");
}

// An exception that left a handler would end the program, so whatever a statement throws
// is one report, and the handler goes on.
TEST(StatementTrap, AnyExceptionIsReportedWithItsStatementAndTheHandlerGoesOn)
{
    RecordingSink sink;
    platform::StatementTrap trap(&sink, "Form1", "PushButton4_Click");
    // A bad_alloc is described as "Out of memory", a standard exception by its what() text, and
    // anything else, such as the int 42, as "Unknown error". run returns false for each failure
    // and true for a statement that completes.
    EXPECT_FALSE(trap.run(1, [] { throw std::bad_alloc(); }));
    EXPECT_FALSE(trap.run(2, [] { throw std::runtime_error("cannot convert"); }));
    EXPECT_FALSE(trap.run(3, [] { throw 42; }));
    EXPECT_TRUE(trap.run(4, [] {}));
    ASSERT_EQ(sink.reports.size(), 3u);
    const QString descriptions[] = {"Out of memory", "cannot convert", "Unknown error"};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(sink.reports[k].where.statement, int(k) + 1);
        EXPECT_EQ(sink.reports[k].description, descriptions[k]);
    }
}

// The trap only knows the number passed to run, so a throw deep inside a called routine is
// reported as statement 7, the caller's number.
TEST(StatementTrap, FailureInsideACalledRoutineCarriesTheCallersNumber)
{
    RecordingSink sink;
    platform::StatementTrap trap(&sink, "Form1", "PushButton3_Click");
    bool restOfRoutineRan = false;
    // The throw leaves the routine before the assignment, so the rest of the routine never runs.
    auto routine = [&] {
        throw platform::Failure("deep");
        restOfRoutineRan = true;
    };
    trap.run(7, [&] { routine(); });
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].where.statement, 7);
    EXPECT_FALSE(restOfRoutineRan);
}

// With a null sink, failures produce no report at all, but run still returns false for a statement
// that threw.
TEST(StatementTrap, WithoutSinkSkipsSilently)
{
    platform::StatementTrap trap(nullptr, "Form1", "PushButton12_Click");
    EXPECT_FALSE(trap.run(1, [] { throw platform::Failure("x"); }));
    EXPECT_TRUE(trap.run(2, [] {}));
}

} // namespace
