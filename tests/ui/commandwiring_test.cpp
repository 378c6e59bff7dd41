// SPDX-License-Identifier: GPL-3.0-or-later
// Every command button of the window, pressed once, does something that can be seen: a
// dialog is asked, a row moves, a text is cleared. A button left unconnected fails its row,
// and a button with no row at all fails everyButtonHasARow.
#include "windowharness.h"

#include "app/multilinefieldwidget.h"
#include "app/optionspanel.h"
#include "imagelist/imagelist.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

namespace {

// A photo path whose sidecar beside it gives the title `title`; the photo itself need not exist.
QString photoTitled(const QString &name, const QString &title)
{
    static QTemporaryDir dir;
    const QString photo = dir.filePath(name);
    QFile sidecar(photo + QStringLiteral(".xmp"));
    if (sidecar.open(QIODevice::WriteOnly))
        sidecar.write("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                      "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
                      "rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:title><rdf:Alt>"
                      "<rdf:li xml:lang='x-default'>"
                      + title.toUtf8() + "</rdf:li></rdf:Alt></dc:title></rdf:Description>"
                                         "</rdf:RDF></x:xmpmeta>");
    return photo;
}

// Adds `paths` through Add Image File(s), as the user would.
void addFiles(WindowHarness &h, const QStringList &paths)
{
    h.files.answer = paths;
    QTest::mouseClick(h.control<QPushButton>("PushButton1"), Qt::LeftButton);
}

struct Press
{
    std::function<void(WindowHarness &)> arrange;
    std::function<bool(WindowHarness &)> happened;
};

const std::map<QString, Press> &presses()
{
    static const std::map<QString, Press> table{
        {"PushButton1", // Add Image File(s)
         {[](WindowHarness &h) { h.files.answer = QStringList{"/p/new.jpg"}; },
          [](WindowHarness &h) { return h.window->images().count() == 3; }}},
        {"PushButton3", // Add All File(s) In Folder
         {[](WindowHarness &) {}, [](WindowHarness &h) { return h.prompt.messages.size() == 1; }}},
        {"PushButton2", // Edit Title and Caption: the editor opens; closed at once here
         {[](WindowHarness &h) {
              QTimer::singleShot(0, h.window.get(), [&h] {
                  if (QWidget *editor = QApplication::activeModalWidget()) {
                      h.window->setProperty("editorSeen", editor->objectName());
                      editor->close();
                  }
              });
          },
          [](WindowHarness &h) { return h.window->property("editorSeen").toString() == "Form2"; }}},
        {"PushButton6", // Clear Entire List
         {[](WindowHarness &) {}, [](WindowHarness &h) { return h.window->images().count() == 0; }}},
        {"PushButton7", // Clear All Titles
         {[](WindowHarness &) {},
          [](WindowHarness &h) { return h.window->images().entryAt(1).title.isEmpty(); }}},
        {"PushButton8", // Clear All Captions
         {[](WindowHarness &) {},
          [](WindowHarness &h) { return h.window->images().entryAt(1).caption.isEmpty(); }}},
        {"PushButton12", // Move Up
         {[](WindowHarness &h) { h.window->images().select(2); },
          [](WindowHarness &h) { return h.window->images().entryAt(1).path == "/p/b.jpg"; }}},
        {"PushButton11", // Move Down
         {[](WindowHarness &h) { h.window->images().select(1); },
          [](WindowHarness &h) { return h.window->images().entryAt(2).path == "/p/a.jpg"; }}},
        {"PushButton10", // Change Color
         {[](WindowHarness &) {}, [](WindowHarness &h) { return h.colors.openedWith.size() == 1; }}},
        {"PushButton5", // "..." beside the output folder
         {[](WindowHarness &) {}, [](WindowHarness &h) { return h.folders.instructions.size() == 1; }}},
        {"CancelBuild", // Cancel, while a build waits on the report that its folder cannot be made
         {[](WindowHarness &h) {
              for (const char *path : {"/p/c.jpg", "/p/d.jpg", "/p/e.jpg"})
                  h.window->images().append(path);
              h.window->options()->title()->setText("T");
              h.window->options()->description()->setText("D");
              h.window->options()->outputFolder()->setText(QApplication::applicationFilePath()
                                                           + "/gallery/");
              QTest::mouseClick(h.control<QPushButton>("PushButton4"), Qt::LeftButton);
          },
          [](WindowHarness &h) {
              return !h.control("CancelBuild")->isEnabled()
                     && !h.control("PushButton4")->isEnabled();
          }}},
        {"ReadWords", // offered when the option is off and an added photo carries words
         {[](WindowHarness &h) {
              addFiles(h, {photoTitled("offered.jpg", "From the sidecar")});
              QVERIFY(QTest::qWaitFor([&h] { return h.control("ReadWords")->isVisible(); }));
          },
          [](WindowHarness &h) {
              return QTest::qWaitFor(
                  [&h] { return h.window->images().entryAt(3).title == "From the sidecar"; }, 2000);
          }}},
        {"CancelWords", // shown while many added photos are read; the last one never is
         {[](WindowHarness &h) {
              h.window->options()->readMetadata()->setChecked(true);
              QStringList paths;
              for (int i = 0; i < 200'000; ++i)
                  paths << QStringLiteral("/nowhere/%1.jpg").arg(i);
              addFiles(h, paths << photoTitled("last.jpg", "Last"));
              QVERIFY(QTest::qWaitFor([&h] { return h.control("CancelWords")->isVisible(); }));
          },
          [](WindowHarness &h) {
              return QTest::qWaitFor([&h] { return !h.control("CancelWords")->isVisible(); }, 1000)
                     && h.window->images().entryAt(h.window->images().count()).title.isEmpty();
          }}},
        {"PushButton4", // Start Creating Photo Gallery: the first input check speaks
         {[](WindowHarness &) {},
          [](WindowHarness &h) {
              return h.messages.shown.size() == 1
                     && h.messages.shown[0].text == "You forgot to input Gallery Title.";
          }}},
    };
    return table;
}

} // namespace

class CommandWiringTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyButtonHasARow();
    void pressingTheButtonDoesItsCommand_data();
    void pressingTheButtonDoesItsCommand();

private:
    std::unique_ptr<WindowHarness> start();

    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QTemporaryDir> m_program;
};

void CommandWiringTest::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
}

void CommandWiringTest::cleanup()
{
    m_program.reset();
    m_config.reset();
}

// Two rows with a title and a caption each, nothing selected, the splash gone.
std::unique_ptr<WindowHarness> CommandWiringTest::start()
{
    auto harness = std::make_unique<WindowHarness>(m_config->path(), m_program->path());
    harness->window->startUp();
    harness->window->show();
    harness->window->images().appendAll({{"/p/a.jpg", "Title A", "Caption A"},
                                         {"/p/b.jpg", "Title B", "Caption B"}});
    return harness;
}

void CommandWiringTest::everyButtonHasARow()
{
    const auto harness = start();
    const auto buttons = harness->window->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), qsizetype(presses().size()));
    for (const QPushButton *button : buttons)
        QVERIFY2(presses().count(button->objectName()), qPrintable(button->objectName()));
}

void CommandWiringTest::pressingTheButtonDoesItsCommand_data()
{
    QTest::addColumn<QString>("button");
    for (const auto &[name, press] : presses())
        QTest::addRow("%s", qPrintable(name)) << name;
}

void CommandWiringTest::pressingTheButtonDoesItsCommand()
{
    QFETCH(QString, button);
    const Press &press = presses().at(button);
    const auto harness = start();
    press.arrange(*harness);
    QVERIFY(!press.happened(*harness));
    auto *widget = harness->window->findChild<QPushButton *>(button);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
    QVERIFY(press.happened(*harness));
}

QTEST_MAIN(CommandWiringTest)
#include "commandwiring_test.moc"
