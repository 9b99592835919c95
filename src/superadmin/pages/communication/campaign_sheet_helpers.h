#pragma once

// What the desk's sheets show and do alike: the template category chips; the detail's
// row of figure tiles; the deletion, and the compose sheet's send, asked first
// and then sent under the sheet's busy guard (one question and one write at a
// time; a refusal keeps the sheet open with its error in a snack; a success
// closes the sheet with true).

#include "app/kit/sheet_frame.h"
#include "services/api/api_action_result.h"
#include "superadmin/services/platform_communication_api.h"

#include <QJsonObject>
#include <QRgb>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class FilterChipBar;
class QObject;
class QPushButton;
class QWidget;

struct CampaignFigure {
    const char* key;
    const char* label;
    QRgb color;
};
// `prefix` + key names each tile; `asWritten`: the figure as the answer wrote it, else a whole number.
QWidget* campaignFigureTiles(const QJsonObject& campaign, const QString& prefix, std::initializer_list<CampaignFigure> figures,
                             bool asWritten = false);

using CampaignPost = std::function<void(QObject* receiver, std::function<void(ApiActionResult)> done)>;
// The action `action` of an API family (postAction) on campaign `id`, or with `fields`.
template <class Api>
CampaignPost campaignAction(const QString& action, std::optional<qint64> id, const QJsonObject& fields = {}) {
    return [action, id, fields](QObject* receiver, std::function<void(ApiActionResult)> done) {
        PlatformActionArgs args;
        if (id) args.id = QJsonValue(*id);
        args.fields = fields;
        Api::instance().postAction(action, args, receiver, std::move(done));
    };
}
// A success runs `changed` first.
void confirmCampaignDeletion(LoadingSheet* sheet, QPushButton* button, CampaignPost post, std::function<void()> changed);
// Asks `question` (with `text`), then sends; a success shows the answer's message (else "Campagne envoyée")
// in the success tone. `asking` (a member of `content`) is true while the question is open.
void confirmCampaignSend(SheetFrame* frame, QWidget* content, bool* asking, const QString& question, const QString& text, CampaignPost post);

// The chips of the template categories in `filters` ("Tous" and each category; its value under "category").
FilterChipBar* templateCategoryChips(const QString& name, const QJsonObject& filters, const QString& chosen, QWidget* parent);

// The loading sheet of one campaign read through `fetch` (an API family's fetchDetail); a
// record-less answer shows an empty campaign, a failure its error with Retry.
using CampaignFetch = std::function<void(QObject* receiver, std::function<void(PlatformRead<PlatformCampaignDetail>)> done)>;
LoadingSheet::Setup campaignDetailSetup(const QString& name, const QString& title, char32_t icon, CampaignFetch fetch);

// Opens a compose sheet on the page's options; none: it reads them through `fetch` first, behind the
// loading state (a failed read builds it on its own defaults). `build` makes the content inside the frame.
using ComposeOptionsFetch = std::function<void(QObject* receiver, std::function<void(PlatformRead<PlatformListResult>)> done)>;
CorvantaModalRoute* openComposeSheet(QWidget* from, const SheetFrame::Options& frame, const std::optional<QJsonObject>& options,
                                     ComposeOptionsFetch fetch, std::function<QWidget*(SheetFrame* frame, const QJsonObject& options)> build,
                                     std::function<void(std::optional<bool>)> done);
