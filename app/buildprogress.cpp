// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buildprogress.h"

#include "app/messages.h"

#include <QLocale>

namespace app {

namespace {

using std::chrono::seconds;

constexpr seconds kPace(30);  // the stretch of time the pace is taken over
constexpr seconds kSettle(2); // before this, the first pictures say too little

QString aboutText(seconds left)
{
    // Rounds up to a whole number of steps, e.g. 37 with step 5 gives 40.
    const auto roundedUp = [](qint64 value, qint64 step) {
        return (value + step - 1) / step * step;
    };
    // Floored at 1 s, so a zero estimate still reads "5 s".
    const qint64 s = std::max<qint64>(left.count(), 1);
    if (s <= 55)
        return QString::number(roundedUp(s, 5)) + QLatin1String(" s");
    // For example, 61 s rounds to 2 min, and 3900 s becomes 65 min, shown as "1 h 5 min".
    const qint64 minutes = roundedUp(s, 60) / 60;
    if (minutes < 60)
        return QString::number(minutes) + QLatin1String(" min");
    return QString::number(minutes / 60) + QLatin1String(" h ") + QString::number(minutes % 60)
           + QLatin1String(" min");
}

} // namespace

void BuildProgress::start(Clock::time_point now)
{
    m_started = now;
    // A sample of zero done at the start lets the first estimate measure from the build's start.
    m_samples = {{now, 0}};
}

QString BuildProgress::line(int done, int total, Clock::time_point now)
{
    m_samples.emplace_back(now, done);
    // The front is dropped while the next sample is itself at least 30 s old, so the front stays
    // the newest sample that old, and at least two samples remain.
    while (m_samples.size() > 2 && now - m_samples[1].first >= kPace)
        m_samples.pop_front();
    const auto &[then, doneThen] = m_samples.front();
    std::optional<seconds> left;
    if (done > doneThen && done < total && now - m_started >= kSettle)
        left = std::chrono::ceil<seconds>((now - then) * (total - done) / (done - doneThen));
    return progressLine(done, total, left);
}

QString progressLine(int done, int total, std::optional<std::chrono::seconds> left)
{
    const QLocale english(QLocale::English);
    // The English locale supplies the comma thousands separator, e.g. 2,030, whatever the system
    // locale.
    QString line = QString::fromLatin1(kMakingPictures).arg(english.toString(done),
                                                            english.toString(total));
    if (left)
        line += QString::fromUtf8(kTimeLeft).arg(aboutText(*left));
    return line;
}

} // namespace app
