// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace imagelist {
class ImageList;
}

namespace core {
class SettingsStore;
}

namespace app {

// Writes the image list under "Images" shortly after it changes, so that a crash or a
// killed process loses at most the last moment's edits. Changes are coalesced: the first
// change starts the delay and every change until it runs rides along, so the list is
// written at most once per delay however busy the editing. Create it after the list has
// been restored, and call flush() when the window closes. A write that fails leaves the
// stored list as it was and is tried again at the next change; the first failure after a
// success is told once (notSaved). Lives on the list's thread.
class ImageListAutosave : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultDelay{1000};

    ImageListAutosave(const imagelist::ImageList &list, core::SettingsStore &store,
                      std::chrono::milliseconds delay = kDefaultDelay,
                      QObject *parent = nullptr);
    // Writes a change that is still waiting.
    ~ImageListAutosave() override;

    // Writes the whole list now, changed or not, and drops the waiting write. False when
    // the store could not write it.
    bool flush();
    bool isPending() const { return m_timer.isActive(); }

signals:
    void written(bool ok);
    // The first failed write since the last one that succeeded, with the store's reason.
    void notSaved(const QString &reason);

private:
    void schedule();

    const imagelist::ImageList &m_list;
    core::SettingsStore &m_store;
    QTimer m_timer;
    bool m_failing = false;
};

} // namespace app
