#include "superadmin/pages/communication/announcement_detail_sheet.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "superadmin/pages/communication/announcement_form_sheet.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/pages/communication/communication_widgets.h"
#include "superadmin/widgets/platform_status.h"
#include "superadmin/widgets/platform_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

CorvantaModalRoute* AnnouncementDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, const QJsonObject& filters,
                                                  std::function<void()> changed, std::function<void(std::optional<bool>)> done) {
    return Sheet::open<bool>(from, Sheet::Kind::form, 640,
                             [=](CorvantaModalRoute* route) { return new AnnouncementDetailSheet(route, id, row, filters, changed); },
                             std::move(done));
}

AnnouncementDetailSheet::AnnouncementDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, QJsonObject filters,
                                                 std::function<void()> changed, QWidget* parent)
    : QWidget(parent), route_(route), id_(id), row_(std::move(row)), filters_(std::move(filters)), changed_(std::move(changed)) {
    setObjectName(QStringLiteral("announcementDetail"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    frame_ = new CommSheetFrame(route, QStringLiteral("announcementDetailSheet"), commText(row_, QStringLiteral("title")), {}, this);
    outer->addWidget(frame_);
    shown_ = row_;
    load();
}

void AnnouncementDetailSheet::load() {
    loading_ = true;
    error_.reset();
    render();
    const int g = latest_.start();
    PlatformAnnouncementsApi::instance().fetchDetail(id_, this, [this, g](PlatformRead<PlatformAnnouncementDetailResult> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (r.ok()) {
            shown_ = r.data->announcement;
            loaded_ = true;
        } else {
            error_ = r.error.value_or(QStringLiteral("Erreur"));
            if (!loaded_) shown_ = row_;
        }
        render();
    });
}

void AnnouncementDetailSheet::render() {
    QVBoxLayout* body = frame_->bodyLayout();
    commClearLayout(body);
    QWidget* host = body->parentWidget();
    if (loading_ && !loaded_) {
        auto* ring = new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), host);
        ring->setObjectName(QStringLiteral("announcementDetailSpinner"));
        body->addWidget(ring, 0, Qt::AlignCenter);
        body->addStretch();
        return;
    }
    const QJsonObject& a = shown_;
    const QString type = commText(a, QStringLiteral("type"), QStringLiteral("info"));
    const QColor color = CorvantaRole::color(toneRoles(PlatformStatus::announcementType().tone(type)).fg);
    frame_->setTitle(commText(a, QStringLiteral("title")));

    auto* head = new QHBoxLayout;
    head->addWidget(new PlatformIconTile(commTypeIcon(type), QColor(CorvantaRole::textOnAccent), color, 40, host));
    auto* typeLabel = commMuted(commText(a, QStringLiteral("type_label")), host);
    head->addWidget(typeLabel, 1);
    auto* chip = new PlatformChip(platformAnnouncementStatusChip(a), host);
    chip->setObjectName(QStringLiteral("announcementDetailStatus"));
    head->addWidget(chip);
    body->addLayout(head);

    if (error_) {
        auto* err = new QLabel(*error_, host);
        err->setObjectName(QStringLiteral("announcementDetailError"));
        err->setWordWrap(true);
        err->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@markDanger")));
        body->addWidget(err);
    }
    auto* message = new QLabel(commText(a, QStringLiteral("message")), host);
    message->setObjectName(QStringLiteral("announcementDetailMessage"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@white;border:1px solid rgba(%1,%2,%3,77);border-radius:12px;padding:@space.md")
                               .arg(color.red()).arg(color.green()).arg(color.blue())));
    body->addWidget(message);

    auto* info = new QWidget(host);
    info->setObjectName(QStringLiteral("announcementDetailInfo"));
    auto* grid = new QGridLayout(info);
    int r = 0;
    auto row = [&](const QString& label, const QString& value) {
        auto* l = commMuted(label, info);
        l->setFixedWidth(110);
        auto* v = new QLabel(value, info);
        v->setObjectName(QStringLiteral("announcementInfo_") + label);
        v->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-weight:700;color:@textPrimary")));
        v->setWordWrap(true);
        grid->addWidget(l, r, 0);
        grid->addWidget(v, r++, 1);
    };
    row(QStringLiteral("Ciblage"), commText(a, QStringLiteral("target_label"), QStringLiteral("—")));
    QStringList plans;
    for (const QJsonValue& p : a.value(u"plan_names").toArray()) plans << ApiRead::text(p).value_or(QString());
    if (!plans.join(QStringLiteral(", ")).isEmpty()) row(QStringLiteral("Plans"), plans.join(QStringLiteral(", ")));
    row(QStringLiteral("Début"), commShortDate(a.value(u"starts_at")));
    row(QStringLiteral("Fin"), commShortDate(a.value(u"ends_at")));
    row(QStringLiteral("Auteur"), commText(a, QStringLiteral("author_name"), QStringLiteral("—")));
    row(QStringLiteral("Créée le"), commShortDate(a.value(u"created_at")));
    row(QStringLiteral("Mise à jour"), commShortDate(a.value(u"updated_at")));
    body->addWidget(info);

    body->addWidget(commHeading(QStringLiteral("Actions"), host));
    const bool active = commIsActive(a.value(u"is_active"));
    const struct { const char* name; QString label; const char* color; std::function<void()> run; } buttons[] = {
        {"Copy", QStringLiteral("Copier le message"), "@indigo600", [this] { copyMessage(); }},
        {"Edit", QStringLiteral("Modifier"), "@indigo500", [this] { edit(); }},
        {"Toggle", active ? QStringLiteral("Désactiver") : QStringLiteral("Activer"), "@emerald600", [this] { action(QStringLiteral("toggle_active")); }},
        {"Duplicate", QStringLiteral("Dupliquer"), "@violet500", [this] { action(QStringLiteral("duplicate")); }},
        {"Delete", QStringLiteral("Supprimer"), "@red600", [this] { confirmDelete(); }},
    };
    for (const auto& b : buttons) {
        auto* button = commButton(b.label + QStringLiteral("  ›"), QStringLiteral("announcementAction") + QLatin1String(b.name), host,
                                  QString::fromLatin1(b.color), true);
        button->setEnabled(!busy_);
        auto run = b.run;
        connect(button, &QPushButton::clicked, this, [this, run] {
            if (!busy_) run();
        });
        body->addWidget(button);
    }
    if (busy_) {
        auto* ring = new CorvantaProgressRing(22, 2, QColor(CorvantaRole::accent), host);
        ring->setObjectName(QStringLiteral("announcementDetailBusy"));
        body->addWidget(ring, 0, Qt::AlignCenter);
    }
    body->addStretch();
}

void AnnouncementDetailSheet::post(const QString& name, std::function<void(bool ok)> after) {
    busy_ = true;
    render();
    PlatformActionArgs args;
    args.id = QJsonValue(id_);
    PlatformAnnouncementsApi::instance().postAction(name, args, this, [this, after](ApiActionResult r) {
        busy_ = false;
        if (!r.success) {
            const QString e = r.error.value_or(QString());
            commSnackError(this, e.isEmpty() ? QStringLiteral("Erreur") : e);
            render();
            return after(false);
        }
        const QString text = r.message.value_or(QString()).isEmpty() ? QStringLiteral("OK") : *r.message;
        after(true);
        if (!route_->isFinished()) commSnack(this, text);
    });
}

void AnnouncementDetailSheet::action(const QString& name) {
    if (busy_) return;
    post(name, [this](bool ok) {
        if (!ok) return;
        if (changed_) changed_();
        load();
    });
}

void AnnouncementDetailSheet::confirmDelete() {
    if (busy_) return;
    // The question is open: a second press asks nothing more.
    busy_ = true;
    QPointer<AnnouncementDetailSheet> self(this);
    commConfirm(this, QStringLiteral("Supprimer cette annonce ?"),
                QStringLiteral("« %1 » — action irréversible.").arg(commText(shown_, QStringLiteral("title"))), QStringLiteral("Supprimer"),
                true, [self](bool yes) {
                    if (!self) return;
                    self->busy_ = false;
                    if (!yes) return;
                    self->post(QStringLiteral("delete"), [self](bool ok) {
                        // A failed deletion leaves the sheet open with its error.
                        if (!self || !ok) return;
                        if (self->changed_) self->changed_();
                        QPointer<QWidget> window(self->route_->parentWidget());
                        self->route_->close(true);
                        if (window) commSnack(window, QStringLiteral("Annonce supprimée"));
                    });
                });
}

void AnnouncementDetailSheet::edit() {
    if (busy_) return;
    QPointer<AnnouncementDetailSheet> self(this);
    AnnouncementFormSheet::open(this, filters_, shown_, [self](std::optional<bool> saved) {
        if (!self || !saved.value_or(false)) return;
        if (self->changed_) self->changed_();
        self->load();
    });
}

void AnnouncementDetailSheet::copyMessage() {
    QApplication::clipboard()->setText(commText(shown_, QStringLiteral("message")));
    commSnack(this, QStringLiteral("Message copié"));
}
