// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/errorreport.h"
#include "app/messages.h"
#include "core/reportplaces.h"
#include "platform/statementtrap.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <vector>

namespace {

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

TEST(ErrorReport, LocationTextsOfBothForms)
{
    EXPECT_EQ(core::errorLocationText("Form2", "PushButton3_Click"),
              QStringLiteral("in Albrivo11/7/2013.Form2.PushButton3_Click "));
    EXPECT_STREQ(app::kApplicationErrorCaption, "Application Error");
}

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
    EXPECT_EQ(core::errorReportBody(sink.reports[1].where, sink.reports[1].description)
                  .section(QLatin1String("\r\n"), 1)
                  .section(QLatin1Char('\r'), 0, 0),
              QStringLiteral("in Albrivo11/7/2013.Form1.PushButton4_Click at line 3"));
    EXPECT_EQ(trap.failures(), 2);
}

TEST(ReportPlaces, NamesAreExact)
{
    const std::pair<const char *, const char *> places[] = {
        {core::kMainForm, "Form1"},
        {core::kCaptionForm, "Form2"},
        {core::kAddFilesHandler, "PushButton1_Click"},
        {core::kEditHandler, "PushButton2_Click"},
        {core::kAddFolderHandler, "PushButton3_Click"},
        {core::kBuildHandler, "PushButton4_Click"},
        {core::kChooseFolderHandler, "PushButton5_Click"},
        {core::kClearListHandler, "PushButton6_Click"},
        {core::kClearTitlesHandler, "PushButton7_Click"},
        {core::kClearCaptionsHandler, "PushButton8_Click"},
        {core::kChooseColorHandler, "PushButton10_Click"},
        {core::kMoveDownHandler, "PushButton11_Click"},
        {core::kMoveUpHandler, "PushButton12_Click"},
        {core::kSaveHandler, "PushButton2_Click"},
        {core::kCancelHandler, "PushButton3_Click"},
        {core::kPreviousHandler, "PushButton4_Click"},
        {core::kNextHandler, "PushButton5_Click"},
    };
    for (const auto &[constant, literal] : places)
        EXPECT_STREQ(constant, literal);
}

// An exception that left a handler would end the program, so whatever a statement throws
// is one report, and the handler goes on.
TEST(StatementTrap, AnyExceptionIsReportedWithItsStatementAndTheHandlerGoesOn)
{
    const std::pair<std::function<void()>, QString> throws[] = {
        {[] { throw std::bad_alloc(); }, QStringLiteral("Out of memory")},
        {[] {
             throw std::filesystem::filesystem_error(
                 "cannot convert", std::filesystem::path("p"),
                 std::make_error_code(std::errc::invalid_argument));
         },
         QString()},
        {[] { throw 42; }, QStringLiteral("Unknown error")},
    };
    RecordingSink sink;
    platform::StatementTrap trap(&sink, "Form1", "PushButton4_Click");
    int statement = 0;
    for (const auto &[statementThrows, description] : throws)
        EXPECT_FALSE(trap.run(++statement, statementThrows));
    EXPECT_TRUE(trap.run(++statement, [] {}));
    ASSERT_EQ(sink.reports.size(), 3u);
    EXPECT_EQ(trap.failures(), 3);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(sink.reports[k].where.statement, int(k) + 1);
        if (!throws[k].second.isEmpty()) {
            EXPECT_EQ(sink.reports[k].description, throws[k].second);
        }
    }
    EXPECT_TRUE(sink.reports[1].description.contains(QLatin1String("cannot convert")))
        << sink.reports[1].description.toStdString();
}

TEST(StatementTrap, FailureInsideACalledRoutineCarriesTheCallersNumber)
{
    RecordingSink sink;
    platform::StatementTrap trap(&sink, "Form1", "PushButton3_Click");
    bool restOfRoutineRan = false;
    auto routine = [&] {
        throw platform::Failure("deep");
        restOfRoutineRan = true;
    };
    trap.run(7, [&] { routine(); });
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].where.statement, 7);
    EXPECT_FALSE(restOfRoutineRan);
}

TEST(StatementTrap, WithoutSinkSkipsSilently)
{
    platform::StatementTrap trap(nullptr, "Form1", "PushButton12_Click");
    EXPECT_FALSE(trap.run(1, [] { throw platform::Failure("x"); }));
    EXPECT_TRUE(trap.run(2, [] {}));
}

} // namespace
