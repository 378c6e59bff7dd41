// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>

class QGroupBox;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace imagelist {
class ImageList;
}

namespace platform {
class QtCursors;
}

namespace app {

class OptionsPanel;
class PointerFeedback;

// Form1, the main window: two columns of frames, the image list on the left, the option
// fields, the build button and the progress bar on the right. It builds the widgets and
// connects them; what the commands do lives in their own classes. UI thread only.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    OptionsPanel *options() const { return m_options; }
    imagelist::ImageList &images() const { return *m_images; }
    platform::QtCursors &pointer() const { return *m_cursors; }

private:
    QGroupBox *buildImagesFrame();
    QWidget *buildRightColumn();
    void buildPointerFeedback();

    imagelist::ImageList *m_images;
    OptionsPanel *m_options;
    QTreeView *m_listView1 = nullptr;
    QPushButton *m_pushButton4 = nullptr;
    QProgressBar *m_progressBar1 = nullptr;
    std::unique_ptr<platform::QtCursors> m_cursors;
    PointerFeedback *m_pointerFeedback = nullptr;
};

} // namespace app
