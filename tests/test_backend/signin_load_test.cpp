// Many sign-ins at once: their passwords are hashed on worker threads, as
// many at a time as the machine has cores, and a plain request sent while
// they hash is answered before any of them (the order of the answers, not a
// clock). Every sign-in is then answered, and signs in.
#include "support/backend_harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace demo_accounts;

namespace {

struct Exchange {
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QByteArray answer;
    int answeredAs = -1; // the place of its answer among all answers
};

QByteArray request(const QByteArray& verb, const QByteArray& file, const QByteArray& body = {}) {
    return verb + " /api/" + file + ".php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

TEST(SignInLoadTest, APlainRequestIsAnsweredWhileManySignInsHash) {
    // Hashes slow enough to overlap the plain request by far, not so slow as to make the test long.
    BackendProcess backend({QStringLiteral("--password-iterations"), QStringLiteral("30000")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const int signIns = qMax(4, QThread::idealThreadCount() * 2);
    std::vector<Exchange> exchanges(signIns + 1);
    int answered = 0;
    const auto connectOne = [&](Exchange& e, const QByteArray& bytes) {
        QObject::connect(e.socket.get(), &QTcpSocket::readyRead, [&e, &answered] {
            e.answer += e.socket->readAll();
            if (e.answeredAs < 0 && e.answer.contains("\r\n\r\n")) e.answeredAs = answered++;
        });
        e.socket->connectToHost(QHostAddress::LocalHost, backend.port());
        ASSERT_TRUE(e.socket->waitForConnected(5000));
        e.socket->write(bytes);
        ASSERT_TRUE(e.socket->waitForBytesWritten(5000));
    };
    const QByteArray credentials = QStringLiteral(R"({"email":"%1","password":"%2"})").arg(kManager, kPassword).toUtf8();
    for (int i = 0; i < signIns; ++i) connectOne(exchanges[i], request("POST", "login", credentials));
    Exchange& plain = exchanges[signIns];
    connectOne(plain, request("GET", "countries"));
    QElapsedTimer timer;
    timer.start();
    while (answered < signIns + 1 && timer.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(answered, signIns + 1) << "every request is answered";
    // The plain request did not wait for the hashes.
    EXPECT_EQ(plain.answeredAs, 0);
    EXPECT_TRUE(plain.answer.startsWith("HTTP/1.1 200")) << plain.answer.left(80).toStdString();
    for (int i = 0; i < signIns; ++i) {
        EXPECT_TRUE(exchanges[i].answer.startsWith("HTTP/1.1 200")) << exchanges[i].answer.left(120).toStdString();
        EXPECT_TRUE(exchanges[i].answer.contains("PHPSESSID=")) << i;
    }
}

} // namespace
