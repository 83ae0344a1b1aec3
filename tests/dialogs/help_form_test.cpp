// The help window: its size rule on the screen, the manual loaded from
// HELPFILE, the links and the address switch with their colours, the open
// button, and the "-h" start of the program.

#include <QLabel>
#include <QTextDocument>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "../game_folder.h"
#include "dialogs/help_form.h"

// Tests THelpForm. It covers the static WindowSize rule, loading and opening the manual named by
// HELPFILE, which files the manual may read, and the switch between the primary and alternative
// web and mail addresses with their colours. It also covers the links that open those addresses
// and the program started with -h. Each test builds a TGameFolder, applies any Set overrides
// before OpenCatalogue, and resets Cat::Store at the end so the next test starts from a fresh
// catalogue. The folder's Opened list records what the form handed to the desktop, and Messages
// records what it told the player. TFifoWatch runs a background thread that detects whether
// anything opened a given fifo for reading.
class HelpFormTest : public QObject {
    Q_OBJECT

private slots:
    void windowSize_data();
    void windowSize();
    void manualShownAndOpened();
    void missingManual_data();
    void missingManual();
    void manualReadsOnlyItsOwnFolder();
    void addressSwitch();
    void linksOpenWhatIsShown();
    void craftedAddressOpensNothing();
    void helpStart_data();
    void helpStart();
};

void HelpFormTest::windowSize_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("expected");
    // The shipped data file: 600 x 420, plus 120 and 100 on larger screens.
    QTest::newRow("exactly 790 x 590") << QSize(790, 590) << QSize(790, 590) << QSize(600, 420);
    // Width and height grow independently, and each grows only once the screen exceeds 790 or 590
    // by at least one pixel.
    QTest::newRow("one pixel wider") << QSize(791, 590) << QSize(791, 590) << QSize(720, 420);
    QTest::newRow("one pixel taller") << QSize(790, 591) << QSize(790, 591) << QSize(600, 520);
    QTest::newRow("large screen") << QSize(1920, 1080) << QSize(1920, 1040) << QSize(720, 520);
    // The free area caps the result: 720 by 520 would exceed 700 by 400, so each side is cut to
    // the free area.
    QTest::newRow("never larger than the free area") << QSize(800, 600) << QSize(700, 400) << QSize(700, 400);
}

void HelpFormTest::windowSize() {
    QFETCH(QSize, screen);
    QFETCH(QSize, available);
    QFETCH(QSize, expected);
    TGameFolder folder;
    folder.OpenCatalogue();
    QCOMPARE(THelpForm::WindowSize(screen, available), expected);
    Cat::Store.reset();
}

void HelpFormTest::manualShownAndOpened() {
    TGameFolder folder;
    folder.OpenCatalogue();
    THelpForm form;
    form.show();
    // Waiting for exposure makes screen() and geometry reflect the real placement before the fit
    // is checked.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QString::fromStdString(Cat::HLPCAPTION));
    QVERIFY(form.MainText->toPlainText().contains(QStringLiteral("The board families")));
    // The window fits the screen it opens on.
    QVERIFY(form.screen()->availableGeometry().contains(form.geometry()));

    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(folder.Opened.size(), std::size_t{1});
    // The open button hands on a local file URL built from the folder path and HELPFILE.
    QCOMPARE(folder.Opened.front(), QUrl::fromLocalFile(folder.Dir.filePath(QString::fromStdString(Cat::HELPFILE))));
    Cat::Store.reset();
}

void HelpFormTest::missingManual_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "no-such-manual.html";
    QTest::newRow("not HTML") << "Verra.dat";
    // These three names are created below in missingManual: a symbolic link to a desktop entry, an
    // executable file and a fifo.
    QTest::newRow("link named .html to a desktop entry") << "entry.html";
    QTest::newRow("executable .html") << "run.html";
    QTest::newRow("fifo named .html") << "pipe.html";
}

void HelpFormTest::missingManual() {
    // A data file may name anything: only a plain HTML document is shown or
    // handed to the desktop.
    QFETCH(QString, name);
    TGameFolder folder;
    // The desktop entry exists only to be the link's target.
    const QString desktop = folder.Dir.filePath(QStringLiteral("game.desktop"));
    QFile entry(desktop);
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nExec=sh\n");
    entry.close();
    QVERIFY(QFile::link(desktop, folder.Dir.filePath(QStringLiteral("entry.html"))));
    QFile run(folder.Dir.filePath(QStringLiteral("run.html")));
    QVERIFY(run.open(QIODevice::WriteOnly));
    run.write("<p>run</p>");
    run.close();
    // Only the owner's execute bit is added, and that is enough for run.html to be refused.
    QVERIFY(run.setPermissions(run.permissions() | QFileDevice::ExeOwner));
    // Opening a fifo for reading blocks until a writer appears, so a form that opened it would
    // hang here.
    QCOMPARE(::mkfifo(qPrintable(folder.Dir.filePath(QStringLiteral("pipe.html"))), 0600), 0);
    folder.Set({{"HELPFILE", name.toStdString()}});
    folder.OpenCatalogue();
    THelpForm form;
    form.show();
    // Every refused name leaves the text empty, and the open button hands nothing on.
    QVERIFY(form.MainText->toPlainText().isEmpty());
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QVERIFY(folder.Opened.empty());
    Cat::Store.reset();
}

namespace {

// Holds a fifo's writing end open for a moment whenever somebody opens it to
// read, so a reader that should never have opened it is released and seen.
class TFifoWatch {
public:
    // Every 5 ms the thread tries a non-blocking open for writing. On a fifo such an open fails
    // while no reader has it open, so success means a reader did.
    explicit TFifoWatch(const QString& path) : Path_(path.toStdString()) {
        Thread_ = std::thread([this] {
            while (!Stop_) {
                const int fd = ::open(Path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    // Opening and closing at once gives a blocked reader end of file, so it is
                    // released instead of hanging the test.
                    Opened_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    // The thread checks Stop_ on each pass, so join returns after at most about one sleep.
    ~TFifoWatch() {
        Stop_ = true;
        Thread_.join();
    }
    bool Opened() const { return Opened_; }

private:
    std::string Path_;
    // Both flags are shared between the watch thread and the test thread, hence atomic.
    std::atomic<bool> Stop_{false};
    std::atomic<bool> Opened_{false};
    std::thread Thread_;
};

}  // namespace

void HelpFormTest::manualReadsOnlyItsOwnFolder() {
    // manual/page.html shows pictures from its folder; what lies beside it
    // and a fifo are never read.
    TGameFolder folder;
    // pictures lies inside the manual's folder and outside.png lies beside that folder, so only
    // the first is within reach.
    QVERIFY(QDir(folder.Dir.path()).mkpath(QStringLiteral("manual/pictures")));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(folder.Dir.filePath(QStringLiteral("manual/pictures/inside.png"))));
    QVERIFY(picture.save(folder.Dir.filePath(QStringLiteral("outside.png"))));
    QCOMPARE(::mkfifo(qPrintable(folder.Dir.filePath(QStringLiteral("manual/pipe.png"))), 0600), 0);
    // An absolute file URL reaches outside.png by a different route than the relative path.
    const QString outsideUrl = QUrl::fromLocalFile(folder.Dir.filePath(QStringLiteral("outside.png"))).toString();
    QFile page(folder.Dir.filePath(QStringLiteral("manual/page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<p>Pictures</p><img src=\"pictures/inside.png\"><img src=\"../outside.png\">"
                              "<img src=\"%1\"><img src=\"pipe.png\">")
                   .arg(outsideUrl)
                   .toUtf8());
    page.close();
    folder.Set({{"HELPFILE", "manual/page.html"}});
    folder.OpenCatalogue();

    // The watch starts before the form so any open of pipe.png during loading is caught.
    TFifoWatch watch(folder.Dir.filePath(QStringLiteral("manual/pipe.png")));
    THelpForm form;
    form.show();
    QVERIFY(form.MainText->toPlainText().contains(QStringLiteral("Pictures")));
    // A resource may come back as an image, a pixmap or raw bytes. Any of the three that decodes
    // to a picture counts as shown.
    const auto shown = [&](const QString& src) {
        const QVariant loaded = form.MainText->document()->resource(QTextDocument::ImageResource, QUrl(src));
        if (loaded.canConvert<QImage>() && !loaded.value<QImage>().isNull()) return true;
        if (loaded.canConvert<QPixmap>() && !loaded.value<QPixmap>().isNull()) return true;
        return !QImage::fromData(loaded.toByteArray()).isNull();
    };
    QVERIFY(shown(QStringLiteral("pictures/inside.png")));
    // (A device such as /dev/zero is refused by the same check; reading it
    // here before that check existed would have used up the memory.)
    for (const QString& src : {QStringLiteral("../outside.png"), outsideUrl, QStringLiteral("pipe.png")})
        QVERIFY2(!shown(src), qPrintable(src));
    // Checked after the form is built and shown, so any read of the fifo during loading would have
    // set the flag.
    QVERIFY(!watch.Opened());
    Cat::Store.reset();
}

void HelpFormTest::addressSwitch() {
    TGameFolder folder;
    folder.OpenCatalogue();
    THelpForm form;
    form.show();
    const auto colour = [](const QWidget* w) { return Dialogs::TextColour(w); };
    // Checks one state of the switch: which catalogue keys the two links show, the switch's
    // caption naming the other set, and the colours of links, labels and switch.
    const auto shows = [&](const char* web, const char* mail, const std::string& caption,
                           const QColor& links, const QColor& labels, const QColor& switchText) {
        QCOMPARE(form.HomeP->text(), QString::fromStdString(Cat::Store->ReadString(web)));
        QCOMPARE(form.MailP->text(), QString::fromStdString(Cat::Store->ReadString(mail)));
        QCOMPARE(form.URLSW->text(), QString::fromStdString(caption));
        QCOMPARE(colour(form.HomeP), links);
        QCOMPARE(colour(form.MailP), links);
        QCOMPARE(colour(form.HomeL), labels);
        QCOMPARE(colour(form.MailL), labels);
        QCOMPARE(colour(form.URLSW), switchText);
        // The switch sits at the right of the button row, sized to its caption.
        const QFontMetrics metrics(form.URLSW->font());
        QCOMPARE(form.URLSW->width(), metrics.horizontalAdvance(form.URLSW->text()) + 32);
        // Right edge plus one is the switch's outer edge, which must lie half of BTNLEFT in from
        // the button panel's right.
        QCOMPARE(form.URLSW->geometry().right() + 1, form.BP->width() - Cat::BTNLEFT / 2);
    };
    // Primary state: links LinkBlue, labels Maroon, switch Purple. Switching swaps the link and
    // switch colours and turns the labels Navy.
    shows("WEBPAGE", "EMAIL", Cat::ALTINETTL, Dialogs::LinkBlue, Dialogs::Maroon, Dialogs::Purple);
    QTest::mouseClick(form.URLSW, Qt::LeftButton);
    QVERIFY(form.ShowingAlternative());
    shows("AWEBPAGE", "AEMAIL", Cat::PRIMINETTL, Dialogs::Purple, Dialogs::Navy, Dialogs::LinkBlue);
    // A second click returns fully to the primary state.
    QTest::mouseClick(form.URLSW, Qt::LeftButton);
    shows("WEBPAGE", "EMAIL", Cat::ALTINETTL, Dialogs::LinkBlue, Dialogs::Maroon, Dialogs::Purple);
    Cat::Store.reset();
}

void HelpFormTest::linksOpenWhatIsShown() {
    TGameFolder folder;
    folder.OpenCatalogue();
    THelpForm form;
    form.show();
    const std::string web = Cat::Store->ReadString("WEBPAGE");
    const std::string mail = Cat::Store->ReadString("EMAIL");
    const std::string altWeb = Cat::Store->ReadString("AWEBPAGE");
    const std::string altMail = Cat::Store->ReadString("AEMAIL");
    // The text and icon of a link open the same address, and mail links get mailto: in front.
    for (QWidget* link : {form.HomeP, form.HomeI, form.MailP, form.MailI})
        QTest::mouseClick(link, Qt::LeftButton);
    // After the switch, the same widgets open the alternative addresses.
    QTest::mouseClick(form.URLSW, Qt::LeftButton);
    QTest::mouseClick(form.HomeP, Qt::LeftButton);
    QTest::mouseClick(form.MailI, Qt::LeftButton);
    QStringList opened;
    for (const QUrl& url : folder.Opened) opened << url.toString();
    const QString mailto = QStringLiteral("mailto:");
    QCOMPARE(opened, (QStringList{QString::fromStdString(web), QString::fromStdString(web),
                                  mailto + QString::fromStdString(mail), mailto + QString::fromStdString(mail),
                                  QString::fromStdString(altWeb), mailto + QString::fromStdString(altMail)}));
    Cat::Store.reset();
}

void HelpFormTest::craftedAddressOpensNothing() {
    TGameFolder folder;
    // Both catalogue addresses are of kinds that the openers refuse.
    folder.Set({{"WEBPAGE", "file:///usr/bin/xterm"}, {"EMAIL", "a@b.org?attach=/etc/passwd"}});
    folder.OpenCatalogue();
    THelpForm form;
    form.show();
    QTest::mouseClick(form.HomeP, Qt::LeftButton);
    QTest::mouseClick(form.MailI, Qt::LeftButton);
    QVERIFY(folder.Opened.empty());
    // Each refused click gives one message instead of opening anything.
    QCOMPARE(folder.Messages.size(), std::size_t{2});
    QCOMPARE(folder.Messages.front().Kind, int{Msg::Error});
    Cat::Store.reset();
}

void HelpFormTest::helpStart_data() {
    QTest::addColumn<QString>("dataFile");  // what the folder's Verra.dat holds
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");      // on standard output or error
    // This row copies the shipped data file in, and the output must name the help form's class.
    QTest::newRow("genuine data file") << "game" << 0 << "THelpForm";
    // Away from a game folder the help comes from the shipped files.
    QTest::newRow("no data file here") << "" << 0 << "THelpForm";
    // A Verra.dat holding plain text ends the start with exit code 1 and a message naming the
    // file.
    QTest::newRow("foreign data file") << "text" << 1 << "'Verra.dat' is not a genuine data file";
}

void HelpFormTest::helpStart() {
    QFETCH(QString, dataFile);
    QFETCH(int, status);
    QFETCH(QString, said);
    QTemporaryDir dir;
    if (dataFile == QLatin1String("game"))
        QVERIFY(QFile::copy(QStringLiteral(ZEL_GAME_DIR "/Verra.dat"), dir.filePath(QStringLiteral("Verra.dat"))));
    if (dataFile == QLatin1String("text")) {
        QFile file(dir.filePath(QStringLiteral("Verra.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some text\n");
    }
    QProcess game;
    game.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child run without a display, and the next variable asks it
    // to end once it has shown its window.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZELMORANT_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(ZEL_GAME_BIN), {QStringLiteral("-h")});
    // A timeout fails the row instead of waiting forever.
    QVERIFY(game.waitForFinished(30000));
    // Both streams are searched together, since the expected text may go to either.
    const QString output = QString::fromLocal8Bit(game.readAllStandardOutput() + game.readAllStandardError());
    QCOMPARE(game.exitCode(), status);
    QVERIFY2(output.contains(said), qPrintable(output));
    // Started for help, the program shows the help window and nothing else.
    if (status == 0) QVERIFY2(!output.contains(QStringLiteral("TPuz1")), qPrintable(output));
}

QTEST_MAIN(HelpFormTest)
#include "help_form_test.moc"
