#pragma once

#include <QString>

// Settings of one backend process, from flags or environment (see main.cpp).
struct BackendConfig {
    quint16 port = 8787;
    QString dataDir;
    QString demoPassword;     // every demo employee, set when the data folder is created
    QString operatorPassword; // the operator account, likewise
    int sessionTtlSeconds = 2 * 60 * 60; // idle lifetime of a session cookie
    int rememberTtlDays = 30;            // lifetime of a remember token
    int otpTtlSeconds = 10 * 60;         // lifetime of an e-mailed sign-in code
    int otpMaxAttempts = 5;
    int passwordIterations = 120000;     // PBKDF2 rounds for new password hashes
    qint64 maxBodyBytes = 8 * 1024 * 1024; // a larger request body is refused with 413 before it is read
};
