// The application's channels, and the host's plug-ins answering on them
// through the real engine interface of the application library.
#include "app_engine.h"
#include "host/embedded_engine.h"
#include "host/native_plugins.h"
#include "host/plugins/printing_plugin.h"
#include "host_fakes.h"
#include "services/platform/platform_channels.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Calls a channel and waits for the answer.
std::optional<ChannelReply> call(const QString& channel, const QString& method, const QVariant& arguments = {},
                                 const std::function<void()>& whileWaiting = {}) {
    // Stays empty when no reply arrives within five seconds, so callers assert on the result
    // before dereferencing it.
    std::optional<ChannelReply> answer;
    // Lives only as long as this function. A reply that comes after a timeout finds its context
    // gone and is dropped, so the lambda cannot write to an answer that no longer exists.
    QObject context;
    PlatformChannels::instance().invoke(channel, method, arguments, &context,
                                        [&](const ChannelReply& r) { answer = r; });
    // Runs after the request is sent and before the wait below. Tests use it to find and close a
    // dialog whose result the reply depends on. Waiting for the dialog turns the event loop too,
    // so the answer may already be there when it returns.
    if (whileWaiting) whileWaiting();
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, 5000);
    return answer;
}

// The cast yields null for widgets of another type, and the name is compared only after it
// succeeds. The visibility check skips a dialog that is closed but not yet deleted, so a second
// request in the same test does not pick up the first one's dialog.
template <typename T>
T* visibleDialog(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->objectName() == QLatin1String(name) && d->isVisible()) return d;
    return nullptr;
}

// Polls while events are processed, because the dialog may open only once the event loop turns.
// Returns null after five seconds without a match.
template <typename T>
T* waitForDialog(const char* name) {
    T* found = nullptr;
    (void)QTest::qWaitFor([&] { return (found = visibleDialog<T>(name)) != nullptr; }, 5000);
    return found;
}

// QDesktopServices calls its handler by slot name, so open has to remain a slot taking a QUrl, and
// the class needs the moc output included at the end of the file.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The host side of a running application: its engine, with the plug-ins registered.
class PluginBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        // The channel registry is one instance shared by the whole process. It is emptied before
        // the plug-ins register, since tests compare the complete list of channels.
        PlatformChannels::instance().resetForTesting();
        FakeEngine::reset(nullptr);
        // Makes the fake platform hand out the application's real engine table. This has to be set
        // before the engine is created from that platform.
        platform.entryPoint = &appEngineApi;
        engine = EmbeddedEngine::create(platform, EngineProject::fromExecutableDirectory(dir.path().toStdString()),
                                        1280, 720);
        // A fatal failure here leaves SetUp before the null engine is dereferenced. TearDown still
        // runs, and resetting an empty pointer does nothing.
        ASSERT_NE(engine, nullptr);
        registerNativePlugins(*engine);
    }
    void TearDown() override {
        // The engine goes first, taking its channels with it, and the registry is cleared
        // afterwards. Tests that already reset the engine themselves can pass through here again.
        engine.reset();
        PlatformChannels::instance().resetForTesting();
    }

    // Members are destroyed in reverse order, so the engine goes before the platform and the
    // directory it was created with.
    QTemporaryDir dir;
    FakePlatform platform;
    std::unique_ptr<EmbeddedEngine> engine;
};

// Replaces a file that already has this name and returns its full path. The bytes are flushed when
// the local QFile closes on return.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

QString writePdf(const QTemporaryDir& dir, int pages) {
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QPdfWriter writer(path);
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The writer starts out with a first page, so a new one is added only from the second on:
        // two pages take a single newPage call.
        if (i > 0) writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Page %1").arg(i + 1));
    }
    // Finishes the document, so that the file is complete when the path is handed to a reader.
    painter.end();
    return path;
}

} // namespace

TEST(PlatformChannelsTest, AnswersComeLaterOnceAndOnlyToALiveContext) {
    PlatformChannels& channels = PlatformChannels::instance();
    channels.resetForTesting();
    QVariant seenArguments;
    channels.setHandler(PlatformChannelNames::urlLauncher,
                        [&](const QString& method, const QVariant& arguments, const PlatformChannels::Reply& reply) {
                            seenArguments = arguments;
                            // The handler answers twice on purpose. Only the first reply may reach
                            // the caller: the count below has to stay at 1 and the last reply has
                            // to be the success, not the "late" error.
                            reply(ChannelReply::success(method));
                            reply(ChannelReply::error("late", "ignored"));
                        });
    int calls = 0;
    ChannelReply last;
    QObject context;
    channels.invoke(PlatformChannelNames::urlLauncher, "launch", QVariantMap{{"url", "https://example.com"}}, &context,
                    [&](const ChannelReply& r) {
                        ++calls;
                        last = r;
                    });
    EXPECT_EQ(calls, 0); // never inside the call itself
    // Turns the event loop so that the queued reply can be delivered.
    QTest::qWait(20);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(last.ok());
    EXPECT_EQ(last.value.toString(), "launch");
    EXPECT_EQ(seenArguments.toMap().value("url").toString(), "https://example.com");

    // The caller went away before the answer: nothing is called.
    auto* gone = new QObject;
    // The context is deleted before the event loop turns again, so the reply is already under way
    // when its receiver disappears. The count stays at 1 from the first call.
    channels.invoke(PlatformChannelNames::urlLauncher, "launch", {}, gone, [&](const ChannelReply&) { ++calls; });
    delete gone;
    QTest::qWait(20);
    EXPECT_EQ(calls, 1);

    // No service behind a channel, or a failing one.
    auto none = call(PlatformChannelNames::share, "shareFiles");
    // Even without a handler the caller gets a reply, rather than waiting until the timeout.
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, ChannelReply::Status::notImplemented);
    // Throws an int, which is no std::exception, so the failure has to be caught whatever its type
    // and turned into the "failed" error.
    channels.setHandler(PlatformChannelNames::share,
                        [](const QString&, const QVariant&, const PlatformChannels::Reply&) { throw 42; });
    auto failed = call(PlatformChannelNames::share, "shareFiles");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->errorCode, "failed");
    // Channels are listed in the order their handlers were set, and the one whose handler threw is
    // still registered.
    EXPECT_EQ(channels.channels(), (QStringList{PlatformChannelNames::urlLauncher, PlatformChannelNames::share}));
    channels.resetForTesting();
}

TEST(PlatformChannelsTest, RepliesTravelAsJson) {
    // Covers a nested value, a success without a value, an error with details and a method that is
    // not implemented.
    const ChannelReply cases[] = {
        ChannelReply::success(QVariantMap{{"a", 1}, {"b", QVariantList{"x", true}}}),
        ChannelReply::success(),
        ChannelReply::error("unavailable", "No keyring", QVariantMap{{"why", "none"}}),
        ChannelReply::notImplemented(),
    };
    for (const ChannelReply& c : cases) {
        const ChannelReply back = ChannelReply::fromJson(c.toJson());
        EXPECT_EQ(back.status, c.status);
        // Compared as JSON because a round trip can change the variant's type: the int 1 may come
        // back as another numeric type, which a plain QVariant comparison could treat as
        // different.
        EXPECT_EQ(QJsonValue::fromVariant(back.value), QJsonValue::fromVariant(c.value));
        EXPECT_EQ(back.errorCode, c.errorCode);
        EXPECT_EQ(back.errorMessage, c.errorMessage);
    }
    // An object with none of the expected fields becomes an error, so it cannot pass for an empty
    // success.
    EXPECT_EQ(ChannelReply::fromJson(QJsonObject{{"something", 1}}).errorCode, "invalidReply");
}

TEST_F(PluginBridgeTest, EveryPluginAnswersOnItsChannelInOrder) {
    // The list is compared in order, so adding, removing or moving a plug-in's registration means
    // changing it here as well.
    EXPECT_EQ(PlatformChannels::instance().channels(),
              (QStringList{PlatformChannelNames::fileSelector, PlatformChannelNames::messagingCore,
                           PlatformChannelNames::secureStorage, PlatformChannelNames::permissionHandler,
                           PlatformChannelNames::bluetoothThermalPrinting, PlatformChannelNames::printing,
                           PlatformChannelNames::share, PlatformChannelNames::urlLauncher}));

    auto core = call(PlatformChannelNames::messagingCore, "initializeCore");
    ASSERT_TRUE(core && core->ok());
    EXPECT_TRUE(core->value.toList().isEmpty());
    // Initializing the core succeeds with an empty list of apps, while initializing an app is
    // refused with an error code the caller can act on.
    auto app = call(PlatformChannelNames::messagingCore, "initializeApp", QVariantMap{{"name", "default"}});
    ASSERT_TRUE(app);
    EXPECT_EQ(app->errorCode, "unavailable");

    // One request carries several permissions and the answer maps each name to its own status, so
    // a denied one does not fail the others.
    auto statuses = call(PlatformChannelNames::permissionHandler, "requestPermissions",
                         QVariantMap{{"permissions", QVariantList{"bluetoothConnect", "notification", "smsRead"}}});
    ASSERT_TRUE(statuses && statuses->ok());
    EXPECT_EQ(statuses->value.toMap(), (QVariantMap{{"bluetoothConnect", "granted"},
                                                    {"notification", "granted"},
                                                    {"smsRead", "denied"}}));
    // The single check takes "permission" instead of a list and answers with the bare status, not
    // a map.
    auto one = call(PlatformChannelNames::permissionHandler, "checkPermissionStatus",
                    QVariantMap{{"permission", "storage"}});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->value.toString(), "granted");

    // Asking for availability is a success whose value is false, whereas listing devices without
    // Bluetooth is an error. Callers have to treat the two differently.
    auto available = call(PlatformChannelNames::bluetoothThermalPrinting, "isAvailable");
    ASSERT_TRUE(available && available->ok());
    EXPECT_FALSE(available->value.toBool());
    auto paired = call(PlatformChannelNames::bluetoothThermalPrinting, "pairedDevices");
    ASSERT_TRUE(paired);
    EXPECT_EQ(paired->errorCode, "unavailable");

    // An unknown method on a registered channel gives the same status as a channel with no handler
    // at all.
    auto unknown = call(PlatformChannelNames::urlLauncher, "closeWebView");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, ChannelReply::Status::notImplemented);

    // Once the engine is gone its channels are too.
    engine.reset();
    EXPECT_TRUE(PlatformChannels::instance().channels().isEmpty());
    auto after = call(PlatformChannelNames::messagingCore, "initializeCore");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, ChannelReply::Status::notImplemented);
}

TEST_F(PluginBridgeTest, UrlLauncherOpensOnlyWebMailAndTelephoneAddresses) {
    UrlRecorder recorder;
    const QStringList schemes{"http", "https", "mailto", "tel", "file", "javascript", "smb", "ftp"};
    // The refused schemes get the recorder too. An address let through by mistake is then counted
    // by the test instead of being opened by the desktop.
    for (const QString& s : schemes) QDesktopServices::setUrlHandler(s, &recorder, "open");

    struct Case {
        const char* url;
        bool launches;
    };
    // Besides the scheme, the address itself has to be usable: a web address without a host and a
    // mailto without a recipient are refused. Upper-case schemes count as their lower-case form.
    const Case cases[] = {
        {"https://example.com/help?q=1", true},
        {"http://example.com", true},
        {"mailto:support@example.com", true},
        {"tel:+33123456789", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"ftp://example.com/file", false},
        {"https:///no-host", false},
        {"mailto:", false},
        {"not a url", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each address, so the size checked below belongs to this case alone.
        recorder.opened.clear();
        auto can = call(PlatformChannelNames::urlLauncher, "canLaunch", QVariantMap{{"url", c.url}});
        // A refused address is still a successful reply whose value is false, so ok() holds in
        // every case and the value carries the decision.
        ASSERT_TRUE(can && can->ok());
        EXPECT_EQ(can->value.toBool(), c.launches);
        auto launched = call(PlatformChannelNames::urlLauncher, "launch", QVariantMap{{"url", c.url}});
        ASSERT_TRUE(launched && launched->ok());
        EXPECT_EQ(launched->value.toBool(), c.launches);
        // Counted after both calls: exactly one opening for an accepted address also shows that
        // canLaunch opens nothing itself.
        EXPECT_EQ(recorder.opened.size(), c.launches ? 1 : 0);
    }
    // The recorder is local to this test, so the handlers are removed before it is destroyed.
    for (const QString& s : schemes) QDesktopServices::unsetUrlHandler(s);
}

TEST_F(PluginBridgeTest, FileSelectorAnswersWithTheChosenPathOrNothing) {
    // The dialog is in ExistingFile mode, so the file it selects has to be on disk.
    const QString existing = writeFile(dir, "report.pdf", "%PDF-1.4");
    const QVariantMap arguments{
        {"initialDirectory", dir.path()},
        {"acceptedTypeGroups", QVariantList{QVariantMap{{"label", "Documents"}, {"extensions", QVariantList{"pdf", ".txt"}}}}}};

    auto chosen = call(PlatformChannelNames::fileSelector, "openFile", arguments, [&] {
        auto* dialog = waitForDialog<QFileDialog>("fileSelectorDialog");
        // A failure here leaves only the lambda. The outer call then goes on waiting, and the
        // assertion on its result ends the test.
        ASSERT_NE(dialog, nullptr);
        // Extensions are accepted with or without a leading dot: "pdf" and ".txt" give "*.pdf
        // *.txt" under the group's label.
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Documents (*.pdf *.txt)"});
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->selectFile(existing);
        // QFileDialog declares accept as protected, so it is called through the public one of
        // QDialog.
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(chosen && chosen->ok());
    EXPECT_EQ(chosen->value.toString(), existing);

    auto cancelled = call(PlatformChannelNames::fileSelector, "openFiles", arguments, [&] {
        auto* dialog = waitForDialog<QFileDialog>("fileSelectorDialog");
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    // Cancelling is a success with an empty list, not an error.
    ASSERT_TRUE(cancelled && cancelled->ok());
    EXPECT_TRUE(cancelled->value.toList().isEmpty());

    // The engine shuts down while a dialog is open: the dialog goes, nobody is called back.
    bool answered = false;
    // Invoked directly because call() would wait for an answer. This context outlives the engine,
    // so the silence checked below cannot come from a dead receiver.
    QObject context;
    PlatformChannels::instance().invoke(PlatformChannelNames::fileSelector, "getDirectoryPath", {}, &context,
                                        [&](const ChannelReply&) { answered = true; });
    ASSERT_NE(waitForDialog<QFileDialog>("fileSelectorDialog"), nullptr);
    engine.reset();
    QTest::qWait(50);
    EXPECT_FALSE(answered);
    EXPECT_EQ(visibleDialog<QFileDialog>("fileSelectorDialog"), nullptr);
}

TEST_F(PluginBridgeTest, ShareSavesACopyUnderASafeName) {
    const QString source = writeFile(dir, "source.pdf", "%PDF-1.4 receipt");
    QTemporaryDir target;
    auto shared = call(PlatformChannelNames::share, "shareFiles",
                       QVariantMap{{"paths", QVariantList{source}}, {"names", QVariantList{"../../tmp/reçu:12.pdf"}}},
                       [&] {
                           auto* dialog = waitForDialog<QFileDialog>("shareDialog");
                           ASSERT_NE(dialog, nullptr);
                           EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
                           ASSERT_FALSE(dialog->selectedFiles().isEmpty());
                           // The suggested name loses its directories and the colon becomes an
                           // underscore, while the accented letter stays: "../../tmp/reçu:12.pdf"
                           // turns into "reçu_12.pdf".
                           EXPECT_EQ(QFileInfo(dialog->selectedFiles().first()).fileName(), "reçu_12.pdf");
                           // Picks another name in another directory, to show that the copy goes
                           // where the user chose and not to the suggested place.
                           dialog->selectFile(target.filePath("copy.pdf"));
                           static_cast<QDialog*>(dialog)->accept();
                       });
    ASSERT_TRUE(shared && shared->ok());
    EXPECT_EQ(shared->value.toString(), "success");
    QFile copy(target.filePath("copy.pdf"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "%PDF-1.4 receipt");

    auto dismissed = call(PlatformChannelNames::share, "shareText", QVariantMap{{"text", "hello"}}, [&] {
        auto* dialog = waitForDialog<QFileDialog>("shareDialog");
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    ASSERT_TRUE(dismissed && dismissed->ok());
    // Closing the dialog is reported as a successful reply with the value "dismissed", so callers
    // need to read the value and not just ok().
    EXPECT_EQ(dismissed->value.toString(), "dismissed");

    // No dialog step is passed: a path that does not exist has to be refused without the user
    // doing anything.
    auto missing = call(PlatformChannelNames::share, "shareFiles",
                        QVariantMap{{"paths", QVariantList{dir.filePath("nope.pdf")}}});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->errorCode, "invalidArguments");
}

TEST_F(PluginBridgeTest, PrintingTakesOnlyPdfDocumentsAndPrintsEveryPage) {
    const QString notPdf = writeFile(dir, "page.html", "<html>receipt</html>");
    // The refusal has to arrive without a print dialog being answered.
    auto refused = call(PlatformChannelNames::printing, "printPdf", QVariantMap{{"path", notPdf}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->errorCode, "invalidDocument");

    const QString pdf = writePdf(dir, 2);
    auto cancelled = call(PlatformChannelNames::printing, "printPdf", QVariantMap{{"path", pdf}, {"name", "Receipt"}},
                          [&] {
                              auto* dialog = waitForDialog<QPrintDialog>("printDialog");
                              ASSERT_NE(dialog, nullptr);
                              dialog->reject();
                          });
    ASSERT_TRUE(cancelled && cancelled->ok());
    // A cancelled print is a success with the value false; errors are kept for documents that
    // cannot be printed.
    EXPECT_FALSE(cancelled->value.toBool());

    // What an accepted dialog runs, on a printer that writes a file.
    QPrinter printer;
    // Writing to a PDF file needs no real printer, and the result can be loaded again to count its
    // pages.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    QString error;
    ASSERT_TRUE(printPdfFile(pdf, printer, &error)) << error.toStdString();
    QPdfDocument printed;
    ASSERT_EQ(printed.load(dir.filePath("printed.pdf")), QPdfDocument::Error::None);
    // Both pages made by writePdf have to come out, not just the first.
    EXPECT_EQ(printed.pageCount(), 2);
    // Called directly, the print function refuses the HTML file as well and leaves a message in
    // error.
    EXPECT_FALSE(printPdfFile(notPdf, printer, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PluginBridgeTest, SecureStorageNeedsAKeyAndReportsAMissingKeyring) {
    // The key is missing here, so the request is refused as invalid whether or not a keyring is
    // present.
    auto noKey = call(PlatformChannelNames::secureStorage, "write", QVariantMap{{"value", "secret"}});
    ASSERT_TRUE(noKey);
    EXPECT_EQ(noKey->errorCode, "invalidArguments");
    auto unknown = call(PlatformChannelNames::secureStorage, "readAll");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, ChannelReply::Status::notImplemented);

    // Here a keyring may or may not answer; either the value comes back or the
    // failure says why, never a silent success without the value.
    auto written = call(PlatformChannelNames::secureStorage, "write",
                        QVariantMap{{"key", "corvanta-test-key"}, {"value", "s3cret"}});
    ASSERT_TRUE(written);
    // Both outcomes are accepted because the result depends on the machine running the test.
    if (written->ok()) {
        auto read = call(PlatformChannelNames::secureStorage, "read", QVariantMap{{"key", "corvanta-test-key"}});
        ASSERT_TRUE(read && read->ok());
        EXPECT_EQ(read->value.toString(), "s3cret");
        // Removes the test entry, so that nothing is left behind in a real keyring.
        call(PlatformChannelNames::secureStorage, "delete", QVariantMap{{"key", "corvanta-test-key"}});
    } else {
        EXPECT_FALSE(written->errorCode.isEmpty());
        EXPECT_FALSE(written->errorMessage.isEmpty());
    }
}

#include "native_plugins_test.moc"
