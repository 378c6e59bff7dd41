// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imagelistautosave.h"

#include "core/settingsstore.h"
#include "imagelist/imagelist.h"
#include "imagelist/storedimagelist.h"

namespace app {

ImageListAutosave::ImageListAutosave(const imagelist::ImageList &list, core::SettingsStore &store,
                                     std::chrono::milliseconds delay, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_store(store)
{
    // Single-shot, so one write per delay, and the next one only after a new change.
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &ImageListAutosave::flush);

    using Model = QAbstractItemModel;
    const Model *model = &list;
    connect(model, &Model::rowsInserted, this, &ImageListAutosave::schedule);
    connect(model, &Model::rowsRemoved, this, &ImageListAutosave::schedule);
    connect(model, &Model::rowsMoved, this, &ImageListAutosave::schedule);
    // Every kind of model change schedules a write, from one edited cell to a reset.
    connect(model, &Model::dataChanged, this, &ImageListAutosave::schedule);
    connect(model, &Model::modelReset, this, &ImageListAutosave::schedule);
    connect(model, &Model::layoutChanged, this, &ImageListAutosave::schedule);
}

ImageListAutosave::~ImageListAutosave()
{
    // With nothing waiting nothing is written, so an unchanged list is left alone.
    if (isPending())
        flush();
}

bool ImageListAutosave::flush()
{
    m_timer.stop();
    const bool ok = imagelist::writeImageList(m_store, m_list.entries());
    // Fail, fail, succeed, fail emits notSaved twice: at the first write and at the fourth.
    const bool firstFailure = !ok && !m_failing;
    m_failing = !ok;
    if (firstFailure)
        emit notSaved(m_store.errorString());
    // Emitted for every flush, whether it succeeded or not.
    emit written(ok);
    return ok;
}

void ImageListAutosave::schedule()
{
    // Not restarted while running: steady editing must not postpone the write forever.
    if (!m_timer.isActive())
        m_timer.start();
}

} // namespace app
