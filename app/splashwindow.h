// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <chrono>
#include <functional>

class QCheckBox;
class QLabel;

namespace app {

// The borderless splash: the picture at its own size at the top left, a white strip under
// it with the check box "Hide this at next startup", and a thin frame line round it all.
// The window only shows; whether to show and what the check box stores is SplashShow's.
// UI thread only.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kWait{4};

    explicit SplashWindow(QWidget *parent = nullptr);

    // Loads the picture and sizes the window to it plus the strip. False, and nothing
    // changed, when the file is not a picture Qt can read.
    bool setPicture(const QString &path);

    // Shows the window, waits while the application keeps processing its events (so the
    // check box works), then hides it again. `centre` places the shown window.
    void showFor(std::chrono::milliseconds wait, const std::function<void(QWidget &)> &centre);

    QCheckBox *hideNextTime() const { return m_hideNextTime; }

signals:
    // Check1_Click: on every click, with the box's new state.
    void hideNextTimeClicked(bool ticked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_image1;
    QCheckBox *m_hideNextTime;
};

} // namespace app
