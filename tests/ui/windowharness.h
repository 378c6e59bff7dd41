// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/mainwindow.h"
#include "core/settingsfiles.h"
#include "core/settingsstore.h"
#include "fakes/fakecolordialogs.h"
#include "fakes/fakefiledialogs.h"
#include "fakes/fakefolderpicker.h"
#include "fakes/fakemessageboxes.h"
#include "fakes/fakeshell.h"
#include "fakes/faketextprompt.h"
#include "imagelist/storedlisthistory.h"
#include "pictures/scaledpicturewriter.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

// One run of the program: Form1 with the real settings file in a temporary folder and
// fakes behind every dialog and the shell. Two harnesses on the same folders are two
// runs one after the other.
struct WindowHarness
{
    WindowHarness(const QString &configFolder, const QString &programFolder, int makerDraw = 1)
        : opened(core::SettingsFiles::open(QDir(configFolder).filePath("Albrivo.conf"),
                                           QStringLiteral("Albrivo")))
        , settings(*opened.backend)
        , window(std::make_unique<app::MainWindow>(app::MainWindowServices{
              settings, messages, colors, folders, files, prompt, shell, pictures, programFolder,
              QStringLiteral("/desk/top/"), [makerDraw] { return makerDraw; },
              std::chrono::milliseconds(50), 2,
              imagelist::historyFileFor(QDir(configFolder).filePath("Albrivo.conf")),
              QDir(configFolder).filePath("Pictures"), QDir(configFolder).filePath("Documents")}))
    {}

    // Starts the window as the program does and makes it the active one: focus moves, and so
    // the checks on leaving a field, happen only in the active window.
    void startActive()
    {
        window->startUp();
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
    }

    QString stored(const char *key) const { return settings.read(QString::fromLatin1(key)); }

    template<typename T = QWidget>
    T *control(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    core::OpenedSettingsFiles opened;
    core::SettingsStore settings;
    FakeMessageBoxes messages;
    fakes::FakeColorDialogs colors;
    FakeFolderPicker folders;
    FakeFileDialogs files;
    FakeTextPrompt prompt;
    fakes::FakeShell shell;
    pictures::ScaledPictureWriter pictures;
    std::unique_ptr<app::MainWindow> window;
};
