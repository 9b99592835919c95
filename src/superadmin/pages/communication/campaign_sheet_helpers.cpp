/*
 * Builds the shared parts of the campaign sheets: figure tiles, category chips, the setup of a
 * detail sheet, the opening of a compose sheet, and the deletion and send that ask first. Both
 * writes take the same path: a confirm dialog, then runBusy on the sheet, then the caller's
 * CampaignPost, whose answer closes the sheet with true or leaves it open with the error in a
 * snack. The callbacks hold the sheet through a QPointer, since it can be gone before the user or
 * the server answers.
 */
#include "superadmin/pages/communication/campaign_sheet_helpers.h"

#include "app/kit/filters.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/sheet_helpers.h"
#include "app/kit/tile_grid.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "superadmin/pages/communication/communication_values.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

QWidget* campaignFigureTiles(const QJsonObject& c, const QString& prefix, std::initializer_list<CampaignFigure> figures, bool asWritten) {
    // The kit's figure grid: the tiles wrap onto a second line in a narrow
    // sheet instead of widening it past the window.
    QList<KitFigure> shown;
    QStringList keys;
    for (const CampaignFigure& f : figures) {
        const QJsonValue v = c.value(QLatin1String(f.key));
        // With `asWritten`, an absent figure still reads "0", the fallback of commJsonText;
        // without it, the value goes through commInt and shows as a whole number.
        shown << KitFigure{Tr3::untranslated(QString::fromUtf8(f.label)), asWritten ? commJsonText(v) : QString::number(commInt(v)), f.color};
        keys << QLatin1String(f.key);
    }
    auto* grid = new KitFigureGrid(shown, 110);
    const QList<QWidget*> cards = grid->findChildren<QWidget*>(QStringLiteral("miniStat"));
    // Cards and keys are paired by position, so the grid's children must come in the order of
    // `figures`: prefix "x" and key "sent" name a card "xsent". The double bound keeps a
    // difference in counts from reading past either list.
    for (qsizetype i = 0; i < cards.size() && i < keys.size(); ++i) cards[i]->setObjectName(prefix + keys[i]);
    return grid;
}

// The disabled button is what blocks a second question, so each way back to an open sheet (a
// declined dialog, a refused write) goes through `release`. After a success the button stays
// disabled, because the sheet closes.
void confirmCampaignDeletion(LoadingSheet* sheet, QPushButton* button, CampaignPost post, std::function<void()> changed) {
    if (!sheet || !button || !button->isEnabled() || sheet->isBusy()) return;
    // Disabled from the question on: a second press asks nothing more.
    button->setEnabled(false);
    QPointer<LoadingSheet> self(sheet);
    QPointer<QPushButton> guard(button);
    auto release = [guard] {
        if (guard) guard->setEnabled(true);
    };
    CorvantaConfirmOptions o;
    o.message = QStringLiteral("L'historique sera définitivement effacé.");
    o.destructive = true;
    o.cancelLabel = QStringLiteral("Annuler");
    showCorvantaConfirmDialog(
        sheet, QStringLiteral("Supprimer cette campagne ?"), QStringLiteral("Supprimer"),
        [self, release, post, changed](std::optional<bool> yes) {
            if (!self) return;
            if (!yes.value_or(false)) return release();
            self->runBusy([self, release, post, changed](SheetFrame::Finished finished) {
                post(self, [self, release, changed, finished](ApiActionResult r) {
                    // Called ahead of the tests below, so the busy state opened by runBusy ends on
                    // a refusal as well as on a success.
                    finished();
                    if (!self) return;
                    if (!r.success) {
                        const QString e = r.error.value_or(QString());
                        Snack::failure(self, e.isEmpty() ? QStringLiteral("Erreur") : e);
                        return release();
                    }
                    if (changed) changed();
                    self->closeWith(true);
                });
            });
        },
        o);
}

// No button is held here, unlike in the deletion: `*asking` marks the open question, and the
// frame's busy state covers the write that follows it.
void confirmCampaignSend(SheetFrame* frame, QWidget* content, bool* asking, const QString& question, const QString& text, CampaignPost post) {
    if (!frame || frame->isBusy() || *asking) return;
    *asking = true;
    QPointer<SheetFrame> self(frame);
    QPointer<QWidget> owner(content);
    CorvantaConfirmOptions o;
    o.message = text;
    o.cancelLabel = QStringLiteral("Annuler");
    showCorvantaConfirmDialog(
        frame, question, QStringLiteral("Envoyer"),
        [self, owner, asking, post](std::optional<bool> yes) {
            // `asking` points into `content`, so it may be written only while `owner` is alive;
            // this test has to stay ahead of the reset.
            if (!self || !owner) return;
            *asking = false;
            if (!yes.value_or(false)) return;
            self->runBusy([self, owner, post](SheetFrame::Finished finished) {
                // Taken before the write, because the success snack is shown after closeWith and
                // needs a widget other than the closing sheet.
                QPointer<QWidget> window(self->route() ? self->route()->parentWidget() : nullptr);
                post(owner, [self, owner, window, finished](ApiActionResult r) {
                    finished();
                    if (!self) return;
                    if (!r.success) {
                        const QString e = r.error.value_or(QString());
                        return Snack::failure(owner ? owner.data() : self.data(), e.isEmpty() ? QStringLiteral("Erreur envoi") : e);
                    }
                    // The dereference is reached only for a non-empty message, so the optional
                    // holds a value there.
                    const QString sent = r.message.value_or(QString()).isEmpty() ? QStringLiteral("Campagne envoyée") : *r.message;
                    self->closeWith(true);
                    if (window) Snack::success(window, sent);
                });
            });
        },
        o);
}

FilterChipBar* templateCategoryChips(const QString& name, const QJsonObject& filters, const QString& chosen, QWidget* parent) {
    auto category = FilterSpec::fromMeta(QStringLiteral("category"), Tr3::untranslated(QStringLiteral("Catégorie")), QStringLiteral("categories"),
                                         QStringLiteral("value"), QStringLiteral("label"));
    category.chips = true;
    auto* chips = new FilterChipBar(name, {category}, parent);
    chips->setFilterOptions(filters);
    FilterValues v;
    v.set(QStringLiteral("category"), chosen);
    chips->setValues(v);
    return chips;
}

LoadingSheet::Setup campaignDetailSetup(const QString& name, const QString& title, char32_t icon, CampaignFetch fetch) {
    LoadingSheet::Setup s;
    s.name = name;
    s.title = Tr3::untranslated(title);
    s.icon = icon;
    s.accent = CorvantaRole::accentAlt;
    s.load = [fetch](QObject* receiver, LoadingSheet::Loaded done) {
        fetch(receiver, [done](PlatformRead<PlatformCampaignDetail> r) {
            // An answer without a campaign is passed on as an empty object, while nullopt marks a
            // failure; the two must stay distinct for the sheet to tell them apart.
            if (r.ok()) done(r.data->campaign.value_or(QJsonObject{}), {});
            else done(std::nullopt, r.error.value_or(QString()));
        });
    };
    return s;
}

CorvantaModalRoute* openComposeSheet(QWidget* from, const SheetFrame::Options& frame, const std::optional<QJsonObject>& options,
                                     ComposeOptionsFetch fetch, std::function<QWidget*(SheetFrame* frame, const QJsonObject& options)> build,
                                     std::function<void(std::optional<bool>)> done) {
    LoadingSheet::Setup s;
    // Assigns just the base part of the setup; `load` and `build` are filled in below.
    static_cast<SheetFrame::Options&>(s) = frame;
    s.load = [options, fetch](QObject* receiver, LoadingSheet::Loaded loaded) {
        // Held options are delivered at once, without a request. A failed read further down
        // arrives as an empty object, so `build` has to cope with missing keys.
        if (options) return loaded(*options, {});
        fetch(receiver, [loaded](PlatformRead<PlatformListResult> r) { loaded(r.ok() ? r.data->filters : QJsonObject{}, {}); });
    };
    s.build = [build](LoadingSheet* sheet, const QJsonObject& read) { sheet->addToBody(build(sheet, read)); };
    return Sheet::open<bool>(from, Sheet::Kind::form, 680, [s](CorvantaModalRoute* route) { return new LoadingSheet(s, route); },
                             std::move(done));
}
