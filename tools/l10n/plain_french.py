"""Finds French interface text written as a plain literal in screen code.

A text the user reads must go through the catalogues (QCoreApplication::translate,
Tr3, QT_TRANSLATE_NOOP); a French literal handed straight to a label, button,
placeholder or message stays French in English and Turkish. This is a
heuristic: a literal counts as French text when it has a French accented
letter, or has a space and a common French word or a word of four letters or
more that the catalogues' French texts use and their English ones never do. Literals inside translation
calls, object names, properties, keys, comparisons and log calls are not texts.

Known findings sit in plain_french_allowances.tsv (file, text, reason); a line
that no longer matches is reported too, so the list only shrinks.
"""
from __future__ import annotations

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ALLOWANCES = os.path.join(HERE, "plain_french_allowances.tsv")
SCAN_DIRS = ("src/app/pages", "src/app/auth", "src/app/navigation", "src/app/widgets", "src/app/registry")
SCAN_FILES = ("src/app/app_home_screen.cpp", "src/app/corvanta_splash_screen.cpp", "src/app/session_gate.cpp")

ACCENTS = re.compile(r"[àâäçéèêëîïôöùûüÿœæÀÂÇÉÈÊËÎÏÔÙÛŒ]")
FRENCH_WORDS = set("""
le la les un une des du de au aux et ou pour avec sans sur dans par ce cet cette ces son sa ses leur
aucun aucune tout toute tous toutes nouveau nouvelle nouveaux ajouter modifier supprimer enregistrer
annuler fermer choisir sélectionner rechercher valider confirmer imprimer envoyer ouvrir retour
nom prénom date montant prix quantité statut total client clients fournisseur fournisseurs boutique
entreprise produit produits facture factures vente ventes achat achats paiement commande stock
chargement erreur impossible veuillez est sont pas ne aucune
""".split())
# Capitalised labels of one word that are French and not English as well: the
# one-word labels the screens show through the catalogues (where the English
# differs), so the same word written as a plain literal is caught.
FRENCH_LABELS = set("""
Fournisseur Fournisseurs Statut Boutique Boutiques Entreprise Produit Produits Facture Factures Vente Ventes
Achat Achats Paiement Paiements Commande Commandes Annuler Fermer Enregistrer Supprimer Modifier Ajouter Valider
Confirmer Imprimer Envoyer Ouvrir Retour Nom Montant Prix Chargement Erreur Rechercher Choisir Aucun Aucune Tous
Toutes Nouveau Nouvelle Clients Remise Adresse Ville Pays Actif Inactif Brouillon Partiel Filtres Marque Motif
Raison Solde
Accepter Accueil Actives Actualiser Administrateur Afficher Ajustements Ajuster Alerte Alertes Analyses Annuel
Appareils Appeler Appliquer Arrondir Assurance Authentification Basse Boulangerie Brouillons Caisse Caissier Campagnes
Capitaux Compte Comptes Connexion Continuer Depuis Dette Dettes Disponible Droits Emplacement Encaissement
Encaissements Encaisser Encours Enregistrements Facturation Faible Fermeture Fleuriste Franchiseur Glissez Gondole
Grossiste Haute Hebdomadaire Heures Historique Inactifs Inactives Infos Inventaire Inventaires Jamais Jeu Jour Langue
Liste Litige Logistique Lues Lun Marge Marquer Marques Masquer Membres Mensuel Mer Mois Moyen Moyenne Naissance
Navigateur Nomenclatures Obligatoire Opticien Ordonnance Ordonnances Ouvert Ouverte Ouvertes Ouverture Panier Partager
Partielle Passif Payer Perte Pharmacie Planches Pointage Pointages Profil Progression Quotidien Raccourcis Racines
Rapports Recalculer Rejeter Relancer Renvoyer Restauration Restitution Retirer Ruptures Salaire Secteur Semaine
Statuts Suivant Suivi Sujet Taxe Terminer Travail Tutoriel Urgente Urgents Utilisateur Valorisation Variante Ven
Vendeur Voir
Actifs Articles Avoir Banque Carte Connecter Connecteurs Convertir Convertisseur Devis Devises Emplacements Externe
Forcer Graphiques Installer Lignes Rapprochement Rapprocher Synchroniser Taux Thermique Tout Virement
Activer Appareil Approuver Campagne Copier Devise Informations Ligne Livraisons Modifications Montants Mouvements Oui
Quitter Racine Refuser Rupture Transfert Transferts
""".split())
WORD = re.compile(r"[A-Za-zÀ-ÿœŒ]+")
ENGLISH_CATALOGUE = os.path.join(HERE, "..", "..", "translations", "corvanta_en.ts")
_french_only_words = None


def french_only_words():
    """Words of four letters or more in the catalogues' French texts and in none of
    their English ones ("attente", "requise"): a sentence with neither accent nor
    common word is still caught by them."""
    global _french_only_words
    if _french_only_words is None:
        import xml.etree.ElementTree as ET
        french, english = set(), set()
        if os.path.exists(ENGLISH_CATALOGUE):
            for message in ET.parse(ENGLISH_CATALOGUE).iter("message"):
                source = message.find("source")
                translation = message.find("translation")
                if source is None or translation is None:
                    continue
                french_text, english_text = source.text or "", "".join(translation.itertext())
                french |= {w.lower() for w in WORD.findall(french_text)}
                # the console's texts stay French in English: they say nothing of English
                if english_text != french_text:
                    english |= {w.lower() for w in WORD.findall(english_text)}
        _french_only_words = {w for w in french - english if len(w) >= 4}
    return _french_only_words

# Calls whose string arguments are translated or are not interface text.
TRANSLATING = {"translate", "Tr3", "tr", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_NOOP3", "QT_TR_NOOP",
               "QT_TR_N_NOOP", "QT_TRANSLATE_N_NOOP"}
NOT_TEXT = {"setObjectName", "setProperty", "property", "findChild", "findChildren", "objectName",
            "value", "contains", "insert", "remove", "startsWith", "endsWith", "compare", "indexOf",
            "qDebug", "qWarning", "qInfo", "qCritical", "qFatal", "qCDebug", "qCWarning", "qCInfo",
            "qCCritical", "Q_ASSERT", "Q_ASSERT_X", "untranslated", "setStyleSheet", "fromString",
            "QRegularExpression", "QUrl", "prepare", "exec", "addBindValue", "bindValue"}
# Literal wrappers: the call around them decides.
WRAPPERS = {"QStringLiteral", "QString", "QLatin1String", "QLatin1StringView", "QStringView",
            "QByteArrayLiteral", "fromUtf8", "fromLatin1"}
LOG_STREAM = re.compile(r"\bq(?:C)?(?:Debug|Warning|Info|Critical)\s*\(")
JSON_LIKE = re.compile(r'"\s*:\s*["\d\[{]')
# Calls that take a field's or section's caption: any text handed to them is
# shown, so a plain literal there is interface text whatever its words
# ("Type", "Client" read as English too). Keys are lower-case identifiers.
LABEL_SINK = re.compile(r"(?:Section|Labelled|Look|Heading|Caption)$")
KEY_LIKE = re.compile(r"^[a-z][A-Za-z0-9_.]*$")
LITERAL = re.compile(r'(?<![\w])(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')


def looks_french(text: str) -> bool:
    if ACCENTS.search(text):
        return True
    stripped = text.strip()
    if " " not in stripped:
        # "Vente " glued to a number is the label "Vente"
        return stripped in FRENCH_LABELS
    words = [w.lower() for w in WORD.findall(text)]
    known = FRENCH_WORDS | french_only_words()
    return any(w in known for w in words) and bool(re.search(r"[a-z]{2}", text))


def _mask(text: str):
    """Comments blanked (same length), so positions stay valid and strings stay intact."""
    out, i, n = list(text), 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif text[i] == '"':
            m = re.compile(r'"(?:[^"\\\n]|\\.)*"').match(text, i)
            i = m.end() if m else i + 1
        elif text[i] == "'" and not (i > 0 and text[i - 1].isalnum()):
            m = re.compile(r"'(?:[^'\\\n]|\\.)*'").match(text, i)
            i = m.end() if m else i + 1
        else:
            i += 1
    return "".join(out)


def _blank_strings(code: str) -> str:
    return re.sub(r'"(?:[^"\\\n]|\\.)*"', lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', code)


def _enclosing_calls(flat: str, pos: int, limit: int = 4):
    """Names of the calls around pos, innermost first (flat has its strings blanked)."""
    names, depth, i = [], 0, pos - 1
    while i >= 0 and len(names) < limit:
        c = flat[i]
        if c in ")]}":
            depth += 1
        elif c in "([{":
            if depth == 0:
                if c != "(":
                    # a brace or bracket ends the expression (initialiser lists count as no call)
                    if c == "{":
                        break
                    names.append("[]")
                else:
                    m = re.search(r"([A-Za-z_]\w*)\s*(?:<[^<>()]*>)?\s*$", flat[max(0, i - 120):i])
                    names.append(m.group(1) if m else "")
            else:
                depth -= 1
        elif c == ";" and depth == 0:
            break
        i -= 1
    return names


def _statement(flat: str, pos: int) -> str:
    start = max(flat.rfind(";", 0, pos), flat.rfind("{", 0, pos), flat.rfind("}", 0, pos))
    return flat[start + 1:pos]


def _decode(body: str) -> str:
    return body.replace('\\"', '"').replace("\\n", "\n").replace("\\\\", "\\")


def find_in_text(text: str):
    """[(line, literal text)] of plain French literals in one file's code."""
    code = _mask(text)
    flat = _blank_strings(code)
    found = []
    for m in LITERAL.finditer(code):
        body = _decode(m.group(1))
        pos = m.start()
        sink = False
        if not looks_french(body) or JSON_LIKE.search(body):
            inner = [c for c in _enclosing_calls(flat, pos) if c not in WRAPPERS]
            sink = bool(inner) and bool(LABEL_SINK.search(inner[0])) and bool(re.search(r"[A-Za-zÀ-ÿ]", body)) \
                and not KEY_LIKE.match(body)
            if not sink:
                continue
        if code[pos:m.end()] != text[pos:m.end()]:
            continue  # inside a comment
        prefix = flat[max(0, pos - 200):pos]
        if re.search(r"#\s*include\s*$", prefix.split("\n")[-1]):
            continue
        calls = _enclosing_calls(flat, pos)
        outer = [c for c in calls if c not in WRAPPERS]
        if outer and (outer[0] in TRANSLATING or outer[0] in NOT_TEXT or outer[0] == "[]"):
            continue
        if any(c in TRANSLATING for c in calls):
            continue
        stmt = _statement(flat, pos)
        if LOG_STREAM.search(stmt):
            continue
        # a comparison or a key: == "…", != "…", case "…"
        if re.search(r"(?:==|!=|\bcase)\s*(?:QStringLiteral\s*\(|QLatin1String\s*\(|u)?\s*$", prefix):
            continue
        found.append((text.count("\n", 0, pos) + 1, body))
    return found


def scan(root: str):
    """{relative path: [(line, text)]} over the screen code."""
    out = {}
    paths = []
    for d in SCAN_DIRS:
        for dp, dn, fn in os.walk(os.path.join(root, d)):
            paths += [os.path.join(dp, f) for f in fn if f.endswith((".cpp", ".h"))]
    paths += [os.path.join(root, f) for f in SCAN_FILES if os.path.exists(os.path.join(root, f))]
    for p in sorted(paths):
        with open(p, encoding="utf-8") as fh:
            hits = find_in_text(fh.read())
        if hits:
            out[os.path.relpath(p, root)] = hits
    return out


def load_allowances(path: str = ALLOWANCES):
    rows = []
    if not os.path.exists(path):
        return rows
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            rows.append((n, cols[0], cols[1].replace("\\n", "\n") if len(cols) > 1 else "",
                         cols[2] if len(cols) > 2 else ""))
    return rows


def problems(root: str, allowances_path: str = ALLOWANCES):
    """Findings not on the allowance list, and allowance lines that match nothing."""
    found = scan(root)
    allowed = load_allowances(allowances_path)
    out, used = [], set()
    keyed = {}
    for n, f, t, reason in allowed:
        keyed.setdefault((f, t), n)
        if not reason:
            out.append(f"{os.path.basename(allowances_path)}:{n}: no reason given")
    for path, hits in found.items():
        for line, t in hits:
            n = keyed.get((path, t))
            if n is not None:
                used.add(n)
                continue
            out.append(f"{path}:{line}: French text written as a plain literal (not in the catalogues): {t!r}")
    for n, f, t, reason in allowed:
        if n not in used:
            out.append(f"{os.path.basename(allowances_path)}:{n}: allowance no longer matches: {f} {t!r}")
    return out, found


# What find_in_text must find (True) or leave alone (False); --check runs them.
CASES = [
    ('label->setText(QStringLiteral("Sélectionner un fournisseur"));', True),
    ('auto* b = new CorvantaButton(QString("Choisir une date"));', True),
    ('f.placeholder = QStringLiteral("— Toutes / entreprise");', True),
    ('box->setToolTip(u"Modifier le produit"_s);', True),
    ('x = cond ? QStringLiteral("Payée") : QStringLiteral("Due");', True),
    ('label->setText(QCoreApplication::translate("Ctx", "Sélectionner un fournisseur"));', False),
    ('Tr3("Ctx", "Échéance dépassée")', False),
    ('static const char* k[] = {QT_TRANSLATE_NOOP("Ctx", "Réglée")};', False),
    ('w->setObjectName(QStringLiteral("détailBouton"));', False),
    ('qWarning() << "échec de lecture" << path;', False),
    ('qCWarning(lc, "échec de lecture");', False),
    ('obj.value(QStringLiteral("libellé")).toString();', False),
    ('if (s == QStringLiteral("Payée")) {}', False),
    ('// Sélectionner un fournisseur\nint x = 0;', False),
    ('/* "Choisir une date" */ int y = 0;', False),
    ('w->setProperty("rôle", 1);', False),
    ('label->setText(QStringLiteral("purchaseSupplierField"));', False),
    ('look.label = QStringLiteral("Fournisseur");', True),
    ('obj.insert(u"statut", 1); key = QStringLiteral("boutique");', False),
    ('const QString sample = QStringLiteral("[{\\"reason\\":\\"stock bas\\",\\"priority\\":80}]");', False),
    ('label->setText(Tr3::untranslated(QStringLiteral("Données brutes")));', False),
    ('tab->setText(QStringLiteral("Historique"));', True),
    ('p.drawText(r, Qt::AlignCenter, QStringLiteral("Jeu"));', True),
    ('tab->setText(QCoreApplication::translate("Ctx", "Historique"));', False),
    ('auto* b = new CorvantaButton(QStringLiteral("Rapprocher"));', True),
    ('auto* b = new CorvantaButton(Tr3("Ctx", "Rapprocher"));', False),
    ('c.subtitle = QStringLiteral("Vente ") + number;', True),
    ('c.status = Status::warning(QStringLiteral("En attente"));', True),
    ('label->setText(QStringLiteral("Devise requise"));', True),
    ('label->setText(QStringLiteral("Waiting for the printer"));', False),
    ('label->setText(QStringLiteral("Pending payment"));', False),
    ('col->addWidget(invoiceFormSection(QStringLiteral("Document")));', True),
    ('auto* t = new Field(invoiceFormLook(QStringLiteral("Type")), options);', True),
    ('col->addWidget(invoiceFormLabelled(QStringLiteral("N° document"), number_));', True),
    ('col->addWidget(invoiceFormSection(QCoreApplication::translate("Ctx", "Document")));', False),
    ('auto look = formLook(QStringLiteral("customer_id"));', False),
]


def check_cases():
    bad = []
    for code, want in CASES:
        got = bool(find_in_text(code))
        if got != want:
            bad.append(f"plain French check: {code!r} {'found' if got else 'not found'}, expected the opposite")
    return bad
