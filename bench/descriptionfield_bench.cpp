// SPDX-License-Identifier: GPL-3.0-or-later
// The description field with a long stored description: showing it, and one key typed at its
// end (the field lays the edited line out again). Run offscreen.
#include "app/multilinefieldwidget.h"

#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// `length` characters in all, in lines of `lineLength` (the last one may be shorter).
QString description(qsizetype length, qsizetype lineLength)
{
    QString text;
    text.reserve(length + length / lineLength * 2);
    while (text.size() < length) {
        QString line(std::min(lineLength, length - text.size()), QLatin1Char('w'));
        for (qsizetype i = 7; i < line.size(); i += 8)
            line[i] = QLatin1Char(' ');
        text += line;
        if (text.size() < length)
            text += QStringLiteral("\r\n");
    }
    return text;
}

void shownThenOneKeyTyped(benchmark::State &state)
{
    const QString text = description(state.range(0), state.range(1));
    for (auto _ : state) {
        app::MultiLineFieldWidget field;
        field.resize(400, 120);
        field.setText(text);
        field.show();
        QCoreApplication::processEvents();
        field.setFocus();
        field.moveCursor(QTextCursor::End);
        const auto typed = std::chrono::steady_clock::now();
        QTest::keyClick(&field, Qt::Key_X);
        QCoreApplication::processEvents();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - typed).count());
    }
}
BENCHMARK(shownThenOneKeyTyped)
    ->Args({100'000, 100'000})     // a long description in one line
    ->Args({2'000'000, 80})        // megabytes of ordinary lines
    ->Args({1'000'000, 1'000'000}) // a megabyte in one line
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
