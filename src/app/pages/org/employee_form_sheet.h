#pragma once

// Creates an employee (with a role, shops in the order chosen, rights, HR
// figures and an optional POS PIN) or edits one, through
// "/api/employees-crud.php". Texts are French in every language. A new
// employee's temporary password is shown once, in a dialog, and kept nowhere
// on the client. The PIN is write-only: its field starts empty and stays
// masked, and an empty field keeps the stored PIN. Editing reads the record
// inside the sheet (a failed read offers Retry, never an empty form).
//
// Object names: employeeForm (kit names: employeeForm_first_name...,
// employeeFormShop_<id>), employeeTempPassword, employeeTempPasswordCopy.

#include "app/kit/form_sheet.h"
#include "services/api/employees_api.h"

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

class EmployeeFormSheet {
public:
    EmployeeFormSheet() = delete;
    // employee: the record being edited, as the detail answered it, with its
    // shops; none when creating.
    static FormSpec form(const EmployeesMeta& meta, const std::optional<QJsonObject>& employee,
                         const std::optional<QList<QJsonObject>>& assignedShops);
    static void open(QWidget* context, const EmployeesMeta& meta, std::function<void(std::optional<bool>)> done);
    // The sheet reads the employee first (a failed read shows its error with
    // Retry, never an empty form); completes with true after a save.
    static void openForEmployee(QWidget* context, const EmployeesMeta& meta, qint64 employeeId,
                                std::function<void(std::optional<bool>)> done);
    // The form's values by wire key for a record (none: a new employee's defaults).
    static QJsonObject recordValues(const std::optional<QJsonObject>& employee, const std::optional<QList<QJsonObject>>& assignedShops);
    // A money figure typed by hand: digits with one "," or "." mark; none for anything else ("1 500").
    static std::optional<double> amount(const QString& text);
    // The save's fields; assignedShops none keeps the stored assignment.
    static EmployeeSaveFields fields(const QJsonObject& values, const std::optional<QJsonObject>& employee, bool shopsKnown);
    // The default shop after a shop was ticked or unticked: the only shop
    // ticked; else, when the default is no longer ticked, the first ticked
    // shop (0 when none); else unchanged.
    static qint64 defaultAfterToggle(const QList<qint64>& selected, qint64 current);
    // The default shop sent: the first ticked shop when the chosen one is not ticked.
    static qint64 defaultForSave(const QList<qint64>& selected, qint64 current);
    // Why a new employee cannot be saved with these shops, if so.
    static std::optional<QString> shopsError(bool creating, bool shopsInMeta, const QList<qint64>& selected);
    // The outcome of a creation (the answer's data): "Invitation envoyée" when
    // the sign-in details were e-mailed to `email`, else "Employé créé"; the
    // answer's message and e-mail error, and the temporary password with its
    // copy button when the answer has one.
    static void showSuccessDialog(QWidget* context, const QJsonObject& answer, const QString& email, std::function<void()> closed);
};
