<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr" sourcelanguage="fr_FR">
    <context>
        <name>A4PrinterSettingsSheet</name>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>A4 yazıcıyı yapılandır (ofis)</translation>
        </message>
        <message>
            <source>Utilisée pour les tickets A4, factures et rapports du système.</source>
            <translation>A4 fişler, faturalar ve sistem raporları için kullanılır.</translation>
        </message>
        <message>
            <source>Envoie le PDF vers une imprimante réseau (IP, port 9100). Sinon, le mode Système est utilisé.</source>
            <translation>PDF'yi ağ yazıcısına gönderir (IP, port 9100). Aksi halde Sistem modu kullanılır.</translation>
        </message>
        <message>
            <source>Nom de l'imprimante (optionnel)</source>
            <translation>Yazıcı adı (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Adresse IP</source>
            <translation>IP adresi</translation>
        </message>
        <message>
            <source>Port RAW (ESC/POS)</source>
            <translation>RAW port (ESC/POS)</translation>
        </message>
        <message>
            <source>Imprimer un ticket test</source>
            <translation>Test fişi yazdır</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Sistem</translation>
        </message>
        <message>
            <source>WiFi</source>
            <translation>Wi-Fi</translation>
        </message>
        <message>
            <source>Saisissez l'adresse IP de l'imprimante WiFi</source>
            <translation>WiFi yazıcı IP adresini girin</translation>
        </message>
        <message>
            <source>Imprimante enregistrée</source>
            <translation>Yazıcı kaydedildi</translation>
        </message>
        <message>
            <source>Ticket test envoyé à l'imprimante</source>
            <translation>Test fişi yazıcıya gönderildi</translation>
        </message>
        <message>
            <source>Échec du test d'impression</source>
            <translation>Yazdırma testi başarısız oldu</translation>
        </message>
        <message>
            <source>Ouvre la boîte de dialogue d'impression de l'ordinateur (imprimante USB, réseau ou Wi-Fi installée).</source>
            <translation>Bilgisayarın yazdırma penceresini açar (kurulu USB, ağ veya Wi-Fi yazıcı).</translation>
        </message>
        <message>
            <source>Adresse IP ou nom d'hôte invalide</source>
            <translation>Geçersiz IP adresi veya ana bilgisayar adı</translation>
        </message>
    </context>
    <context>
        <name>AccountFormSheet</name>
        <message>
            <source>Code et nom requis</source>
            <translation>Kod ve ad gerekli</translation>
        </message>
        <message>
            <source>Modifier compte</source>
            <translation>Hesabı düzenle</translation>
        </message>
        <message>
            <source>Nouveau compte</source>
            <translation>Yeni hesap</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Oluştur</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Code *</source>
            <translation>Kod *</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Type *</source>
            <translation>Tür *</translation>
        </message>
        <message>
            <source>Sous-type</source>
            <translation>Alt tür</translation>
        </message>
        <message>
            <source>—</source>
            <translation>—</translation>
        </message>
        <message>
            <source>Compte parent</source>
            <translation>Üst hesap</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Etkin</translation>
        </message>
    </context>
    <context>
        <name>AccountingLabels</name>
        <message>
            <source>Actif</source>
            <translation>Varlık</translation>
        </message>
        <message>
            <source>Passif</source>
            <translation>Sorumluluk</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Gelir</translation>
        </message>
        <message>
            <source>Charge</source>
            <translation>Gider</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Satın almalar</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Giderler</translation>
        </message>
        <message>
            <source>Banque</source>
            <translation>Banka</translation>
        </message>
        <message>
            <source>Général</source>
            <translation>Genel</translation>
        </message>
        <message>
            <source>Ouverture</source>
            <translation>Açılış</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Taslak</translation>
        </message>
        <message>
            <source>Comptabilisé</source>
            <translation>Gönderildi</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>İptal edildi</translation>
        </message>
        <message>
            <source>Capitaux</source>
            <comment>Equity</comment>
            <translation>Özsermaye</translation>
        </message>
    </context>
    <context>
        <name>AccountingScreen</name>
        <message>
            <source>Nouvelle écriture</source>
            <translation>Günlük girişi</translation>
        </message>
        <message>
            <source>Nouvelle dépense</source>
            <translation>Yeni masraf</translation>
        </message>
        <message>
            <source>Nouveau compte</source>
            <translation>Yeni hesap</translation>
        </message>
        <message>
            <source>Filtres période</source>
            <translation>Dönem filtreleri</translation>
        </message>
        <message>
            <source>Date début (AAAA-MM-JJ)</source>
            <translation>Başlangıç tarihi (YYYY-AA-GG)</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Bitiş tarihi</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Type de journal</source>
            <translation>Günlük türü</translation>
        </message>
        <message>
            <source>Statut écriture</source>
            <translation>Giriş durumu</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Uygula</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Gider</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Sistem</translation>
        </message>
        <message>
            <source>Comptabilité</source>
            <translation>Muhasebe</translation>
        </message>
        <message>
            <source>Journal, dépenses, plan comptable et rapports.</source>
            <translation>Günlük, giderler, hesap planı ve raporlar.</translation>
        </message>
        <message>
            <source>Synthèse</source>
            <translation>Genel Bakış</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>Günlük</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Giderler</translation>
        </message>
        <message>
            <source>Comptes</source>
            <translation>Hesaplar</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtreler</translation>
        </message>
        <message>
            <source>Balance</source>
            <translation>Deneme bakiyesi</translation>
        </message>
        <message>
            <source>Aucune écriture</source>
            <translation>Günlük girişi yok</translation>
        </message>
        <message>
            <source>Aucune dépense</source>
            <translation>Masraf yok</translation>
        </message>
        <message>
            <source>Plan comptable vide</source>
            <translation>Hesap planı boş</translation>
        </message>
        <message>
            <source>Créer un compte</source>
            <translation>Hesap oluştur</translation>
        </message>
        <message>
            <source>Action</source>
            <translation>Eylem</translation>
        </message>
        <message>
            <source>Impossible de charger la comptabilité.</source>
            <translation>Muhasebe yüklenemiyor.</translation>
        </message>
        <message>
            <source>Résultat (CA − charges)</source>
            <translation>Sonuç (gelir – giderler)</translation>
        </message>
        <message>
            <source>Paiements fournisseurs</source>
            <translation>Tedarikçi ödemeleri</translation>
        </message>
        <message>
            <source>CA ventes</source>
            <translation>Satış geliri</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Toplanan</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Borçlar</translation>
        </message>
        <message>
            <source>Résultat</source>
            <translation>Sonuç</translation>
        </message>
        <message>
            <source>Balance des comptes</source>
            <translation>Hesap deneme bakiyesi</translation>
        </message>
        <message>
            <source>Soldes clients</source>
            <translation>Müşteri bakiyeleri</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le PDF</source>
            <translation>PDF açılamıyor</translation>
        </message>
        <message>
            <source>Créez d'abord des comptes dans le plan comptable</source>
            <translation>Önce hesap planında hesap oluşturun</translation>
        </message>
    </context>
    <context>
        <name>ActivityDetailSheet</name>
        <message>
            <source>Succès</source>
            <translation>Başarı</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Başarısızlık</translation>
        </message>
        <message>
            <source>Utilisateur</source>
            <translation>Kullanıcı</translation>
        </message>
        <message>
            <source>Adresse IP</source>
            <translation>IP adresi</translation>
        </message>
        <message>
            <source>Modèle</source>
            <translation>Modeli</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Açıklama</translation>
        </message>
        <message>
            <source>Navigateur</source>
            <translation>Tarayıcı</translation>
        </message>
        <message>
            <source>Métadonnées</source>
            <translation>Meta veriler</translation>
        </message>
        <message>
            <source>Anciennes valeurs</source>
            <translation>Önceki değerler</translation>
        </message>
    </context>
    <context>
        <name>ActivityLabels</name>
        <message>
            <source>Visite de page</source>
            <translation>Sayfa görünümü</translation>
        </message>
        <message>
            <source>Connexion</source>
            <translation>Oturum aç</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Oturumu kapat</translation>
        </message>
        <message>
            <source>Connexion réussie</source>
            <translation>Oturum açma başarılı</translation>
        </message>
        <message>
            <source>Échec connexion</source>
            <translation>Oturum açma başarısız oldu</translation>
        </message>
        <message>
            <source>Erreur connexion</source>
            <translation>Oturum açma hatası</translation>
        </message>
        <message>
            <source>Inscription entreprise</source>
            <translation>Şirket kaydı</translation>
        </message>
        <message>
            <source>Échec inscription</source>
            <translation>Kayıt başarısız oldu</translation>
        </message>
        <message>
            <source>Nouvelle inscription</source>
            <translation>Yeni kayıt</translation>
        </message>
        <message>
            <source>Demande réinitialisation</source>
            <translation>Şifre sıfırlama talebi</translation>
        </message>
        <message>
            <source>Mot de passe réinitialisé</source>
            <translation>Şifre sıfırlama</translation>
        </message>
        <message>
            <source>Produit créé</source>
            <translation>Ürün oluşturuldu</translation>
        </message>
        <message>
            <source>Produit modifié</source>
            <translation>Ürün güncellendi</translation>
        </message>
        <message>
            <source>Produit supprimé</source>
            <translation>Ürün silindi</translation>
        </message>
        <message>
            <source>Client créé</source>
            <translation>Müşteri oluşturuldu</translation>
        </message>
        <message>
            <source>Client modifié</source>
            <translation>Müşteri güncellendi</translation>
        </message>
        <message>
            <source>Client supprimé</source>
            <translation>Müşteri silindi</translation>
        </message>
        <message>
            <source>Paiement client</source>
            <translation>Müşteri ödemesi</translation>
        </message>
        <message>
            <source>Facture créée</source>
            <translation>Fatura oluşturuldu</translation>
        </message>
        <message>
            <source>Facture modifiée</source>
            <translation>Fatura güncellendi</translation>
        </message>
        <message>
            <source>Facture supprimée</source>
            <translation>Fatura silindi</translation>
        </message>
        <message>
            <source>Paiement facture</source>
            <translation>Fatura ödemesi</translation>
        </message>
        <message>
            <source>Facture depuis vente</source>
            <translation>Satıştan fatura</translation>
        </message>
        <message>
            <source>Dépense enregistrée</source>
            <translation>Gider kaydedildi</translation>
        </message>
        <message>
            <source>Écriture comptable</source>
            <translation>Günlük girişi</translation>
        </message>
        <message>
            <source>Compte créé</source>
            <translation>Hesap oluşturuldu</translation>
        </message>
        <message>
            <source>Compte modifié</source>
            <translation>Hesap güncellendi</translation>
        </message>
        <message>
            <source>Employé créé</source>
            <translation>Çalışan oluşturuldu</translation>
        </message>
        <message>
            <source>Employé modifié</source>
            <translation>Çalışan güncellendi</translation>
        </message>
        <message>
            <source>Employé supprimé</source>
            <translation>Çalışan silindi</translation>
        </message>
        <message>
            <source>Employé activé/désactivé</source>
            <translation>Çalışan etkin/devre dışı</translation>
        </message>
        <message>
            <source>Boutique créée</source>
            <translation>Mağaza oluşturuldu</translation>
        </message>
        <message>
            <source>Boutique modifiée</source>
            <translation>Mağaza güncellendi</translation>
        </message>
        <message>
            <source>Boutique supprimée</source>
            <translation>Mağaza silindi</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Varsayılan mağaza</translation>
        </message>
        <message>
            <source>Maintenance boutique</source>
            <translation>Mağaza bakımı</translation>
        </message>
        <message>
            <source>Fournisseur créé</source>
            <translation>Tedarikçi oluşturuldu</translation>
        </message>
        <message>
            <source>Fournisseur modifié</source>
            <translation>Tedarikçi güncellendi</translation>
        </message>
        <message>
            <source>Fournisseur supprimé</source>
            <translation>Tedarikçi silindi</translation>
        </message>
        <message>
            <source>Ajustement stock</source>
            <translation>Stok ayarı</translation>
        </message>
        <message>
            <source>Alerte acquittée</source>
            <translation>Uyarı onaylandı</translation>
        </message>
        <message>
            <source>Recherche globale</source>
            <translation>Küresel arama</translation>
        </message>
        <message>
            <source>Ticket support créé</source>
            <translation>Destek bileti oluşturuldu</translation>
        </message>
        <message>
            <source>Ticket support modifié</source>
            <translation>Destek bileti güncellendi</translation>
        </message>
        <message>
            <source>Statut ticket</source>
            <translation>Bilet durumu</translation>
        </message>
        <message>
            <source>Message support</source>
            <translation>Destek mesajı</translation>
        </message>
        <message>
            <source>Notification lue</source>
            <translation>Bildirim okundu</translation>
        </message>
        <message>
            <source>Notifications lues</source>
            <translation>Tüm bildirimler okundu</translation>
        </message>
        <message>
            <source>Export journal PDF</source>
            <translation>Etkinlik günlüğü PDF'sini dışa aktarma</translation>
        </message>
        <message>
            <source>Rapport généré</source>
            <translation>Rapor oluşturuldu</translation>
        </message>
        <message>
            <source>Export comptabilité</source>
            <translation>Muhasebe ihracatı</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Güvenlik</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Etkinlik</translation>
        </message>
        <message>
            <source>Page : </source>
            <translation>Sayfa: </translation>
        </message>
        <message>
            <source>Recherche : </source>
            <translation>Arama: </translation>
        </message>
        <message>
            <source>Montant : </source>
            <translation>Tutar: </translation>
        </message>
    </context>
    <context>
        <name>ActivityScreen</name>
        <message>
            <source>Succès</source>
            <translation>Başarı</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Başarısızlık</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtreler</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Activité uniquement</source>
            <translation>Yalnızca etkinlik</translation>
        </message>
        <message>
            <source>Sécurité uniquement</source>
            <translation>Yalnızca güvenlik</translation>
        </message>
        <message>
            <source>Type de journal</source>
            <translation>Günlük türü</translation>
        </message>
        <message>
            <source>Date début (AAAA-MM-JJ)</source>
            <translation>Başlangıç tarihi (YYYY-AA-GG)</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Bitiş tarihi</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Uygula</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Sıfırla</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Etkinlik günlüğü</translation>
        </message>
        <message>
            <source>Historique des actions et événements.</source>
            <translation>Eylemlerin ve olayların tarihi.</translation>
        </message>
        <message>
            <source>PDF</source>
            <translation>PDF'ler</translation>
        </message>
        <message>
            <source>Aujourd'hui</source>
            <translation>Bugün</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Etkinlik</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Güvenlik</translation>
        </message>
        <message>
            <source>Échecs auth.</source>
            <translation>Kimlik doğrulama hataları</translation>
        </message>
        <message>
            <source>Action / mot-clé…</source>
            <translation>Eylem / anahtar kelime…</translation>
        </message>
        <message>
            <source>Chargement…</source>
            <translation>Yükleniyor…</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Aucune activité enregistrée</source>
            <translation>Etkinlik kaydedilmedi</translation>
        </message>
        <message>
            <source>Impossible de charger le journal.</source>
            <translation>Etkinlik günlüğü yüklenemiyor.</translation>
        </message>
        <message>
            <source>Impossible de télécharger le PDF</source>
            <translation>PDF indirilemedi</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Ara</translation>
        </message>
    </context>
    <context>
        <name>AdvancedFinanceScreen</name>
        <message>
            <source>Factures fournisseur</source>
            <translation>Tedarikçi faturaları</translation>
        </message>
        <message>
            <source>Dettes &amp; échéances</source>
            <translation>Borçlar ve vade tarihleri</translation>
        </message>
        <message>
            <source>Paiements fournisseur</source>
            <translation>Tedarikçi ödemeleri</translation>
        </message>
        <message>
            <source>Règlements achats</source>
            <translation>Yerleşimleri satın alın</translation>
        </message>
        <message>
            <source>Modèles facture</source>
            <translation>Fatura şablonları</translation>
        </message>
        <message>
            <source>PDF personnalisés</source>
            <translation>Özel PDF'ler</translation>
        </message>
        <message>
            <source>Numérotation</source>
            <translation>Numaralandırma</translation>
        </message>
        <message>
            <source>Séquences légales</source>
            <translation>Yasal diziler</translation>
        </message>
        <message>
            <source>Taux de change</source>
            <translation>Döviz kurları</translation>
        </message>
        <message>
            <source>Conversion multi-devises</source>
            <translation>Çoklu para birimi dönüştürme</translation>
        </message>
        <message>
            <source>Rapprochement</source>
            <translation>Uzlaşma</translation>
        </message>
        <message>
            <source>Matching bancaire</source>
            <translation>Banka eşleştirme</translation>
        </message>
        <message>
            <source>Intégrations</source>
            <translation>Entegrasyonlar</translation>
        </message>
        <message>
            <source>Shopify, WooCommerce…</source>
            <translation>Shopify, WooCommerce…</translation>
        </message>
        <message>
            <source>Bientôt disponible</source>
            <translation>Yakında</translation>
        </message>
        <message>
            <source>Finance avancée</source>
            <translation>Gelişmiş finans</translation>
        </message>
        <message>
            <source>Modèles, numérotation, devises, rapprochement et intégrations</source>
            <translation>Şablonlar, numaralandırma, para birimleri, mutabakat ve entegrasyonlar</translation>
        </message>
        <message>
            <source>Facturation &amp; fournisseurs</source>
            <translation>Faturalama ve tedarikçiler</translation>
        </message>
        <message>
            <source>Trésorerie &amp; connecteurs</source>
            <translation>Hazine ve bağlayıcılar</translation>
        </message>
        <message>
            <source>Accès rapide</source>
            <translation>Hızlı erişim</translation>
        </message>
    </context>
    <context>
        <name>AiInsightsScreen</name>
        <message>
            <source>Rotation</source>
            <translation>Rotasyon</translation>
        </message>
        <message>
            <source>Suggestions</source>
            <translation>Öneriler</translation>
        </message>
        <message>
            <source>Prévisions</source>
            <translation>Tahminler</translation>
        </message>
        <message>
            <source>Rotation</source>
            <comment>Turnover</comment>
            <translation>Devir</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Ürün ara…</translation>
        </message>
        <message>
            <source>Aucune donnée — lancez un recalcul</source>
            <translation>Veri yok — yeniden hesaplayın</translation>
        </message>
        <message>
            <source>Insights IA</source>
            <translation>YZ içgörüleri</translation>
        </message>
        <message>
            <source>Prévisions, rotation stock et suggestions de commande</source>
            <translation>Tahminler, stok rotasyonu ve sipariş önerileri</translation>
        </message>
        <message>
            <source>Recalculer</source>
            <translation>Yeniden hesapla</translation>
        </message>
        <message>
            <source>Échec du recalcul</source>
            <translation>Hesaplama başarısız</translation>
        </message>
        <message>
            <source>Insights recalculés</source>
            <translation>İçgörüler güncellendi</translation>
        </message>
        <message>
            <source>Traiter la suggestion</source>
            <translation>Öneriyi işle</translation>
        </message>
        <message>
            <source>Rejeter</source>
            <translation>Reddet</translation>
        </message>
        <message>
            <source>Accepter</source>
            <translation>Kabul</translation>
        </message>
        <message>
            <source>qté </source>
            <translation>adet </translation>
        </message>
    </context>
    <context>
        <name>AiSettingsScreen</name>
        <message>
            <source>API IA</source>
            <translation>YZ API</translation>
        </message>
        <message>
            <source>Vous fournissez l’URL et la clé de votre API IA — Corvanta n’impose aucun fournisseur</source>
            <translation>YZ API URL ve anahtarını siz sağlarsınız — Corvanta bir sağlayıcı dayatmaz</translation>
        </message>
        <message>
            <source>Activer l’API externe</source>
            <translation>Harici API’yi aç</translation>
        </message>
        <message>
            <source>Sinon, seules les prévisions locales (heuristique) sont utilisées</source>
            <translation>Kapalıysa yalnızca yerel sezgisel tahminler kullanılır</translation>
        </message>
        <message>
            <source>Recalcul automatique (cron)</source>
            <translation>Otomatik yenileme (cron)</translation>
        </message>
        <message>
            <source>Appelé par le cron serveur chaque nuit si activé</source>
            <translation>Açıksa gece sunucu cron’u tarafından çağrılır</translation>
        </message>
        <message>
            <source>Webhook JSON</source>
            <translation>JSON webhook</translation>
        </message>
        <message>
            <source>OpenAI-compatible</source>
            <translation>OpenAI uyumlu</translation>
        </message>
        <message>
            <source>Effacer la clé</source>
            <translation>Anahtarı sil</translation>
        </message>
        <message>
            <source>Aucune</source>
            <translation>Yok</translation>
        </message>
        <message>
            <source>Modèle</source>
            <translation>Model</translation>
        </message>
        <message>
            <source>Copier un exemple JSON</source>
            <translation>Örnek JSON kopyala</translation>
        </message>
        <message>
            <source>Exemple copié</source>
            <translation>Örnek kopyalandı</translation>
        </message>
        <message>
            <source>POST JSON avec products[]. Votre API doit renvoyer forecasts[] et suggestions[]. En cas d’échec, Corvanta garde l’heuristique locale.</source>
            <translation>products[] ile POST JSON. API’niz forecasts[] ve suggestions[] döndürmeli. Hata olursa yerel sezgisel korunur.</translation>
        </message>
        <message>
            <source>Contrat de réponse (webhook)</source>
            <translation>Yanıt sözleşmesi (webhook)</translation>
        </message>
        <message>
            <source>Tester</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Mode d’appel</source>
            <translation>Çağrı modu</translation>
        </message>
        <message>
            <source>URL de votre API</source>
            <translation>API URL’niz</translation>
        </message>
        <message>
            <source>Clé API</source>
            <translation>API anahtarı</translation>
        </message>
        <message>
            <source>Authentification</source>
            <translation>Kimlik doğrulama</translation>
        </message>
        <message>
            <source>Laisser vide pour conserver la clé actuelle</source>
            <translation>Mevcut anahtarı korumak için boş bırakın</translation>
        </message>
        <message>
            <source>Configuration enregistrée</source>
            <translation>Ayarlar kaydedildi</translation>
        </message>
        <message>
            <source>API joignable</source>
            <translation>API erişilebilir</translation>
        </message>
        <message>
            <source>Test API échoué</source>
            <translation>API testi başarısız</translation>
        </message>
    </context>
    <context>
        <name>AlertCards</name>
        <message>
            <source>Qté : 0 • Rupture</source>
            <translation>Adet: 0 · Stokta yok</translation>
        </message>
        <message>
            <source>Qté : %1 • Seuil : %2</source>
            <translation>Adet: %1 · Eşik: %2</translation>
        </message>
        <message>
            <source> • Expire le %1</source>
            <translation> · Son kullanma tarihi %1</translation>
        </message>
        <message>
            <source>%1 j restant(s)</source>
            <translation>%1 gün kaldı</translation>
        </message>
        <message>
            <source>1 alerte</source>
            <translation>1 uyarı</translation>
        </message>
        <message>
            <source> alertes</source>
            <translation> uyarı</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Stokta yok</translation>
        </message>
        <message>
            <source>Sous seuil</source>
            <translation>Eşiğin altında</translation>
        </message>
        <message>
            <source>Ajuster</source>
            <translation>Ayarla</translation>
        </message>
        <message>
            <source>Marquer</source>
            <translation>İşaretle</translation>
        </message>
    </context>
    <context>
        <name>AlertsScreen</name>
        <message>
            <source>Sous le seuil</source>
            <translation>Eşiğin altında</translation>
        </message>
        <message>
            <source>Aucune alerte de seuil.</source>
            <translation>Eşik uyarısı yok.</translation>
        </message>
        <message>
            <source>Ruptures</source>
            <translation>Stokta yok</translation>
        </message>
        <message>
            <source>Aucune rupture.</source>
            <translation>Stokta olmayan ürün yok.</translation>
        </message>
        <message>
            <source>Péremption proche</source>
            <translation>Süresi yakında dolacak</translation>
        </message>
        <message>
            <source>Aucune alerte de péremption.</source>
            <translation>Son kullanma tarihi uyarısı yok.</translation>
        </message>
        <message>
            <source>Centre d'alertes</source>
            <translation>Uyarı merkezi</translation>
        </message>
        <message>
            <source>Ruptures, seuils et péremptions.</source>
            <translation>Stokta yok, eşikler ve son kullanma tarihi.</translation>
        </message>
        <message>
            <source>Journal DLC</source>
            <translation>Journal DLC</translation>
        </message>
        <message>
            <source>Tout vu</source>
            <translation>Tümünü görüldü olarak işaretle</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Toutes les alertes ont été enregistrées.</source>
            <translation>Tüm uyarılar kaydedildi.</translation>
        </message>
        <message>
            <source>Cat. %1</source>
            <translation>Kedi. %1</translation>
        </message>
        <message>
            <source>Marque: %1</source>
            <translation>Marka: %1</translation>
        </message>
        <message>
            <source>Boutique %1</source>
            <translation>%1 adlı mağazadan alışveriş yapın</translation>
        </message>
        <message>
            <source>%1 j</source>
            <translation>%1 d</translation>
        </message>
        <message>
            <source>Alerte enregistrée.</source>
            <translation>Uyarı kaydedildi.</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Ad, SKU, barkod…</translation>
        </message>
        <message>
            <source>Type d'alerte</source>
            <translation>Uyarı türü</translation>
        </message>
        <message>
            <source>Sous seuil</source>
            <translation>Eşiğin altında</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Stokta yok</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>Süresi yakında dolacak</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Kategori</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marka</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Jours (fenêtre péremption)</source>
            <translation>Günler (son kullanma penceresi)</translation>
        </message>
        <message>
            <source>Aucune alerte</source>
            <translation>Uyarı yok</translation>
        </message>
        <message>
            <source>Stock, ruptures et péremptions sont sous contrôle.</source>
            <translation>Stok, stok yokluğu ve son kullanma tarihi kontrol altındadır.</translation>
        </message>
        <message>
            <source>Impossible de charger les alertes.</source>
            <translation>Uyarılar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Type, catégorie, marque, boutique, péremption.</source>
            <translation>Tür, kategori, marka, mağaza, son kullanma tarihi.</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
    </context>
    <context>
        <name>ApiKeysScreen</name>
        <message>
            <source>Nouvelle clé API</source>
            <translation>Yeni API anahtarı</translation>
        </message>
        <message>
            <source>Auth serveur-à-serveur (X-Api-Key / Bearer)</source>
            <translation>Sunucudan sunucuya kimlik doğrulama (X-Api-Key / Bearer)</translation>
        </message>
        <message>
            <source>Créer la clé</source>
            <translation>Anahtarı oluştur</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Ad</translation>
        </message>
        <message>
            <source>ERP, site web…</source>
            <translation>ERP, web sitesi…</translation>
        </message>
        <message>
            <source>Nom requis</source>
            <translation>Ad gerekli</translation>
        </message>
        <message>
            <source>Scopes</source>
            <translation>Kapsamlar</translation>
        </message>
        <message>
            <source>Clés API</source>
            <translation>API anahtarları</translation>
        </message>
        <message>
            <source>Auth X-Api-Key / Bearer · scopes</source>
            <translation>X-Api-Key / Bearer kimlik doğrulama · kapsamlar</translation>
        </message>
        <message>
            <source>Aucune clé API</source>
            <translation>API anahtarı yok</translation>
        </message>
        <message>
            <source>Nouvelle clé</source>
            <translation>Yeni anahtar</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Oluştur</translation>
        </message>
        <message>
            <source>Clés</source>
            <translation>Anahtarlar</translation>
        </message>
        <message>
            <source>Actives</source>
            <translation>Etkin</translation>
        </message>
        <message>
            <source>Produits (lecture)</source>
            <translation>Ürünler (okuma)</translation>
        </message>
        <message>
            <source>Produits (écriture)</source>
            <translation>Ürünler (yazma)</translation>
        </message>
        <message>
            <source>Clients (lecture)</source>
            <translation>Müşteriler (okuma)</translation>
        </message>
        <message>
            <source>Clients (écriture)</source>
            <translation>Müşteriler (yazma)</translation>
        </message>
        <message>
            <source>Ventes (lecture)</source>
            <translation>Satışlar (okuma)</translation>
        </message>
        <message>
            <source>Stock (lecture)</source>
            <translation>Stok (okuma)</translation>
        </message>
        <message>
            <source>Stock (écriture)</source>
            <translation>Stok (yazma)</translation>
        </message>
        <message>
            <source>Achats (lecture)</source>
            <translation>Satın almalar (okuma)</translation>
        </message>
        <message>
            <source>Factures (lecture)</source>
            <translation>Faturalar (okuma)</translation>
        </message>
        <message>
            <source>Clé</source>
            <translation>Anahtar</translation>
        </message>
        <message>
            <source>Révoquée</source>
            <translation>İptal edildi</translation>
        </message>
        <message>
            <source>Copiez cette clé — elle ne sera plus affichée :

</source>
            <translation>Bu anahtarı kopyalayın — bir daha gösterilmeyecek:

</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Başarısız</translation>
        </message>
        <message>
            <source>Clé API créée</source>
            <translation>API anahtarı oluşturuldu</translation>
        </message>
        <message>
            <source>Clé créée, mais sa valeur n'a pas été renvoyée : révoquez-la si besoin.</source>
            <translation>Anahtar oluşturuldu ancak değeri döndürülmedi: gerekirse iptal edin.</translation>
        </message>
        <message>
            <source>Révoquer</source>
            <translation>İptal et</translation>
        </message>
        <message>
            <source>Les intégrations utilisant cette clé échoueront immédiatement.</source>
            <translation>Bu anahtarı kullanan entegrasyonlar hemen başarısız olacak.</translation>
        </message>
        <message>
            <source>Révoquer la clé ?</source>
            <translation>Anahtar iptal edilsin mi?</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Kapat</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Kopyala</translation>
        </message>
        <message>
            <source>Tester</source>
            <translation>Test et</translation>
        </message>
        <message>
            <source>%1•••• · Dernier usage %2</source>
            <translation>%1•••• · Son kullanım %2</translation>
        </message>
    </context>
    <context>
        <name>ApiTexts</name>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Session expirée. Reconnectez-vous.</source>
            <translation>Oturumun süresi doldu. Yeniden giriş yapın.</translation>
        </message>
        <message>
            <source>Session expirée</source>
            <translation>Oturumun süresi doldu</translation>
        </message>
        <message>
            <source>Session expirée.</source>
            <translation>Oturumun süresi doldu.</translation>
        </message>
        <message>
            <source>Session invalide. Reconnectez-vous.</source>
            <translation>Geçersiz oturum. Yeniden giriş yapın.</translation>
        </message>
        <message>
            <source>Réponse invalide</source>
            <translation>Geçersiz yanıt</translation>
        </message>
        <message>
            <source>Réponse serveur invalide</source>
            <translation>Geçersiz sunucu yanıtı</translation>
        </message>
        <message>
            <source>Erreur serveur</source>
            <translation>Sunucu hatası</translation>
        </message>
        <message>
            <source>Connexion impossible.</source>
            <translation>Bağlantı kurulamadı.</translation>
        </message>
        <message>
            <source>Connexion impossible. Vérifiez le serveur.</source>
            <translation>Bağlantı kurulamadı. Sunucuyu kontrol edin.</translation>
        </message>
        <message>
            <source>Erreur réseau</source>
            <translation>Ağ hatası</translation>
        </message>
        <message>
            <source>Erreur réseau. Réessayez.</source>
            <translation>Ağ hatası. Yeniden deneyin.</translation>
        </message>
        <message>
            <source>Réponse vide du serveur (%1)</source>
            <translation>Sunucudan boş yanıt (%1)</translation>
        </message>
        <message>
            <source>Erreur serveur (%1)</source>
            <translation>Sunucu hatası (%1)</translation>
        </message>
    </context>
    <context>
        <name>AppDrawer</name>
        <message>
            <source>ERP · POS · Mobile</source>
            <translation>ERP · POS · Mobil</translation>
        </message>
        <message>
            <source>Sync web</source>
            <translation>Web senkronizasyonu</translation>
        </message>
        <message>
            <source>Sécurisé</source>
            <translation>Güvenli</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Oturumu kapat</translation>
        </message>
        <message>
            <source>Mon entreprise</source>
            <translation>Şirketim</translation>
        </message>
    </context>
    <context>
        <name>AppHomeScreen</name>
        <message>
            <source>Accès non autorisé pour votre rôle</source>
            <translation>Rolünüz için erişime izin verilmiyor</translation>
        </message>
        <message>
            <source>Accès POS non autorisé pour votre rôle</source>
            <translation>Rolünüz için POS erişimine izin verilmiyor</translation>
        </message>
        <message>
            <source>Retour Super Admin</source>
            <translation>Süper Admin'e dönüldü</translation>
        </message>
        <message>
            <source>Quitter</source>
            <translation>Çıkış</translation>
        </message>
        <message>
            <source>Se déconnecter quand même ?</source>
            <translation>Yine de çıkış yapılsın mı?</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Çıkış</translation>
        </message>
    </context>
    <context>
        <name>AppLocalizations</name>
        <message>
            <source>En cours</source>
            <translation>Devam ediyor</translation>
        </message>
        <message>
            <source>perso</source>
            <translation>özel</translation>
        </message>
        <message>
            <source>référentiel</source>
            <translation>referans</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>%1 sessions · %2 ouvertes</source>
            <translation>%1 oturum · %2 açık</translation>
        </message>
        <message>
            <source>Écart %1</source>
            <translation>Fark %1</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Kapat</translation>
        </message>
        <message>
            <source>Se déconnecter ?</source>
            <translation>Oturum kapatılsın mı?</translation>
        </message>
        <message>
            <source>Vous devrez vous reconnecter pour accéder à Corvanta.</source>
            <translation>Corvanta'ya erişmek için tekrar oturum açmanız gerekecek.</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Oturumu kapat</translation>
        </message>
        <message>
            <source>Notification</source>
            <translation>Bildirim</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stok</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Güvenlik</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Sistem</translation>
        </message>
        <message>
            <source>Non lue</source>
            <translation>Okunmamış</translation>
        </message>
        <message>
            <source>Aucun détail supplémentaire.</source>
            <translation>Ek ayrıntı yok.</translation>
        </message>
        <message>
            <source>Saisissez au moins 2 caractères</source>
            <translation>En az 2 karakter girin</translation>
        </message>
        <message>
            <source>Produits, clients, ventes, SKU…</source>
            <translation>Ürünler, müşteriler, satışlar, SKU…</translation>
        </message>
        <message>
            <source>Scanner QR</source>
            <translation>QR'yi tara</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barkod</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>Tara</translation>
        </message>
        <message>
            <source>Ticket vente</source>
            <translation>Satış makbuzu</translation>
        </message>
        <message>
            <source>Accès non autorisé pour votre rôle</source>
            <translation>Rolünüz için erişime izin verilmiyor</translation>
        </message>
        <message>
            <source>Ticket vente </source>
            <translation>Satış fişi </translation>
        </message>
        <message>
            <source>Ticket </source>
            <translation>Makbuz </translation>
        </message>
        <message>
            <source>Ticket envoyé à l'imprimante</source>
            <translation>Makbuz yazıcıya gönderildi</translation>
        </message>
        <message>
            <source>Impression indisponible — vérifiez l'imprimante dans Réglages &gt; Ticket caisse</source>
            <translation>Yazdırma kullanılamıyor — Ayarlar &gt; Makbuz bölümünde yazıcıyı kontrol edin</translation>
        </message>
        <message>
            <source>Partage ou enregistrement ouvert</source>
            <translation>Paylaşım veya kaydetme penceresi açıldı</translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Belge paylaşılamadı</translation>
        </message>
        <message>
            <source>Aucun trousseau sécurisé n'est disponible sur cet ordinateur : vous devrez vous reconnecter au prochain démarrage.</source>
            <translation>Bu bilgisayarda güvenli anahtarlık yok: bir sonraki açılışta yeniden oturum açmanız gerekecek.</translation>
        </message>
        <message>
            <source>Saisissez le code reçu par email</source>
            <translation>E-postayla alınan kodu girin</translation>
        </message>
        <message>
            <source>Code incomplet (6 chiffres)</source>
            <translation>Eksik kod (6 rakam)</translation>
        </message>
        <message>
            <source>Code invalide</source>
            <translation>Geçersiz kod</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Devam et</translation>
        </message>
        <message>
            <source>Renvoyer le code</source>
            <translation>Kodu yeniden gönder</translation>
        </message>
        <message>
            <source>Impossible de renvoyer le code</source>
            <translation>Kod yeniden gönderilemiyor</translation>
        </message>
        <message>
            <source>Email invalide</source>
            <translation>Geçersiz e-posta</translation>
        </message>
        <message>
            <source>Mot de passe mis à jour</source>
            <translation>Şifre güncellendi</translation>
        </message>
    </context>
    <context>
        <name>AppPermissions</name>
        <message>
            <source>Accueil</source>
            <translation>Ana sayfa</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Profil</source>
            <translation>Profil</translation>
        </message>
    </context>
    <context>
        <name>AppReviewService</name>
        <message>
            <source>Noter Corvanta</source>
            <translation>Corvanta'yı Değerlendirin</translation>
        </message>
        <message>
            <source>Merci pour votre confiance</source>
            <translation>Güveniniz için teşekkür ederiz</translation>
        </message>
        <message>
            <source>Partagez votre expérience</source>
            <translation>Deneyiminizi paylaşın</translation>
        </message>
        <message>
            <source>Vous avez déjà choisi de soutenir Corvanta sur les stores.</source>
            <translation>Zaten mağazalarda Corvanta'yı desteklemeyi seçtiniz.</translation>
        </message>
        <message>
            <source>Corvanta vous fait gagner du temps au quotidien — un avis 5★ nous aide à grandir.</source>
            <translation>Corvanta size her gün zaman kazandırır — 5★ yorum büyümemize yardımcı olur.</translation>
        </message>
        <message>
            <source>Équipe motivée</source>
            <translation>Motivasyonlu ekip</translation>
        </message>
        <message>
            <source>Chaque avis aide l’équipe Tarnwick à prioriser les fonctionnalités commerçants.</source>
            <translation>Her inceleme, Tarnwick ekibinin satıcı özelliklerine öncelik vermesine yardımcı olur.</translation>
        </message>
        <message>
            <source>Stores officiels</source>
            <translation>Resmi mağazalar</translation>
        </message>
        <message>
            <source>L’avis s’affiche via l’API Apple (SKStoreReview) ou Google Play In-App Review — jamais de fausse note dans l’app.</source>
            <translation>Yorumlarda Apple'ın SKStoreReview veya Google Play Uygulama İçi İncelemesi kullanılır; uygulamada asla sahte derecelendirmeler yapılmaz.</translation>
        </message>
        <message>
            <source>30 secondes</source>
            <translation>30 saniye</translation>
        </message>
        <message>
            <source>Quelques mots sur votre expérience POS, stocks et synchronisation web suffisent.</source>
            <translation>POS'unuz, envanteriniz ve web senkronizasyonu deneyiminiz hakkında birkaç kelime yeterli.</translation>
        </message>
        <message>
            <source>Modifier mon avis sur le store</source>
            <translation>Mağazadaki yorumumu düzenle</translation>
        </message>
        <message>
            <source>Ouvrir Google Play / App Store</source>
            <translation>Google Play / App Store'u açın</translation>
        </message>
        <message>
            <source>Merci — nous ne vous solliciterons plus automatiquement.</source>
            <translation>Teşekkür ederiz — sizi bir daha otomatik olarak yönlendirmeyeceğiz.</translation>
        </message>
        <message>
            <source>Ouverture…</source>
            <translation>Açılıyor…</translation>
        </message>
        <message>
            <source>Noter sur le store</source>
            <translation>Mağazada puan verin</translation>
        </message>
        <message>
            <source>Merci pour votre soutien !</source>
            <translation>Desteğiniz için teşekkür ederiz!</translation>
        </message>
        <message>
            <source>La page du store n’a pas pu être ouverte.</source>
            <translation>Mağaza sayfası açılamadı.</translation>
        </message>
    </context>
    <context>
        <name>AppSections</name>
        <message>
            <source>Tableau de bord</source>
            <translation>Kontrol Paneli</translation>
        </message>
        <message>
            <source>Point de vente</source>
            <translation>Satış noktası</translation>
        </message>
        <message>
            <source>Caisse</source>
            <translation>Yazar kasa</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Giderler</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Satın almalar</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Catégories</source>
            <translation>Kategoriler</translation>
        </message>
        <message>
            <source>Marques</source>
            <translation>Markalar</translation>
        </message>
        <message>
            <source>Stock &amp; inventaire</source>
            <translation>Stok ve envanter</translation>
        </message>
        <message>
            <source>Logistique</source>
            <translation>Lojistik</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Uyarılar</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Müşteriler</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Borçlar</translation>
        </message>
        <message>
            <source>Fournisseurs</source>
            <translation>Tedarikçiler</translation>
        </message>
        <message>
            <source>Facturation</source>
            <translation>Faturalama</translation>
        </message>
        <message>
            <source>Commandes</source>
            <translation>Siparişler</translation>
        </message>
        <message>
            <source>Finance avancée</source>
            <translation>Gelişmiş finans</translation>
        </message>
        <message>
            <source>Opérations métier</source>
            <translation>Sektör operasyonları</translation>
        </message>
        <message>
            <source>Comptabilité</source>
            <translation>Muhasebe</translation>
        </message>
        <message>
            <source>Rapports</source>
            <translation>Raporlar</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Etkinlik günlüğü</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Mağazalar</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Çalışanlar</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>İK ve Pazarlama</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Destek</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Ayarlar</translation>
        </message>
        <message>
            <source>Profil</source>
            <translation>Profil</translation>
        </message>
        <message>
            <source>Ventes &amp; commerce</source>
            <translation>Satış ve ticaret</translation>
        </message>
        <message>
            <source>Relations</source>
            <translation>İlişkiler</translation>
        </message>
        <message>
            <source>Administration</source>
            <translation>Yönetim</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Sistem</translation>
        </message>
    </context>
    <context>
        <name>AppShell</name>
        <message>
            <source>Masquer</source>
            <translation>Reddet</translation>
        </message>
        <message>
            <source>Voir</source>
            <translation>Görüntüle</translation>
        </message>
        <message>
            <source>Réduire le menu</source>
            <translation>Menüyü daralt</translation>
        </message>
        <message>
            <source>Afficher le menu</source>
            <translation>Menüyü göster</translation>
        </message>
        <message numerus="yes">
            <source>%n alerte(s) non lue(s)</source>
            <translation>
                <numerusform>%n okunmamış uyarı</numerusform>
            </translation>
        </message>
        <message>
            <source>Menu</source>
            <translation>Menü</translation>
        </message>
        <message>
            <source>Scanner</source>
            <translation>Tara</translation>
        </message>
        <message>
            <source>Notifications</source>
            <translation>Bildirimler</translation>
        </message>
        <message>
            <source>Aide</source>
            <translation>Yardım</translation>
        </message>
    </context>
    <context>
        <name>AppUpdateScreen</name>
        <message>
            <source>Store</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Vous êtes à jour</source>
            <translation>Güncelsin</translation>
        </message>
        <message>
            <source>Vérification incomplète</source>
            <translation>Eksik kontrol edin</translation>
        </message>
        <message>
            <source>Impossible de contacter l’App Store ou Google Play. Vérifiez votre connexion.</source>
            <translation>App Store veya Google Play'e erişilemiyor. Bağlantınızı kontrol edin.</translation>
        </message>
        <message>
            <source>Votre version correspond à celle publiée sur le store.</source>
            <translation>Sürümünüz mağazada yayınlanan sürümle eşleşiyor.</translation>
        </message>
        <message>
            <source>Votre version</source>
            <translation>Sürümünüz</translation>
        </message>
        <message>
            <source>Version publiée</source>
            <translation>Yayınlanan sürüm</translation>
        </message>
        <message>
            <source>Nouvelle version</source>
            <translation>Yeni sürüm</translation>
        </message>
        <message>
            <source>Source : </source>
            <translation>Kaynak: </translation>
        </message>
        <message>
            <source>Version serveur inaccessible</source>
            <translation>Sunucu sürümüne erişilemiyor</translation>
        </message>
        <message>
            <source>Mise à jour en cours…</source>
            <translation>Güncelleniyor…</translation>
        </message>
        <message>
            <source>Vérifier sur le store</source>
            <translation>Mağazayı kontrol edin</translation>
        </message>
        <message>
            <source>Réessayer la vérification</source>
            <translation>Kontrolü yeniden dene</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Kapat</translation>
        </message>
    </context>
    <context>
        <name>AuthFormControls</name>
        <message>
            <source>prenom.nom@entreprise.fr</source>
            <translation>ad.soyad@sirket.com.tr</translation>
        </message>
        <message>
            <source>Afficher</source>
            <translation>Göster</translation>
        </message>
        <message>
            <source>Masquer</source>
            <translation>Gizle</translation>
        </message>
    </context>
    <context>
        <name>AuthGlassCard</name>
        <message>
            <source>Ce champ est requis</source>
            <translation>Bu alan zorunludur</translation>
        </message>
        <message>
            <source>Erreur de connexion</source>
            <translation>Oturum açma hatası</translation>
        </message>
        <message>
            <source>Email professionnel</source>
            <translation>İş e-postası</translation>
        </message>
        <message>
            <source>Mot de passe</source>
            <translation>Şifre</translation>
        </message>
        <message>
            <source>Mot de passe oublié ?</source>
            <translation>Şifrenizi mi unuttunuz?</translation>
        </message>
        <message>
            <source>Code envoyé par email</source>
            <translation>E-postayla gönderilen kod</translation>
        </message>
        <message>
            <source>Ouvrez Google Authenticator et saisissez le code à 6 chiffres.</source>
            <translation>Google Authenticator'ı açın ve 6 haneli kodu girin.</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
        <message>
            <source>Connexion</source>
            <translation>Oturum aç</translation>
        </message>
        <message>
            <source>Accédez à votre tableau de bord</source>
            <translation>Kontrol panelinize erişin</translation>
        </message>
        <message>
            <source>Code de sécurité</source>
            <translation>Güvenlik kodu</translation>
        </message>
        <message>
            <source>Étape 2 sur 3</source>
            <translation>Adım 2/3</translation>
        </message>
        <message>
            <source>Étape 2 sur 2 · Vérification email</source>
            <translation>Adım 2/2 · E-posta doğrulaması</translation>
        </message>
        <message>
            <source>Authenticator</source>
            <translation>Kimlik Doğrulayıcı</translation>
        </message>
        <message>
            <source>Étape 3 sur 3 · 2FA</source>
            <translation>Adım 3/3 · 2FA</translation>
        </message>
        <message>
            <source>Puis vous validerez avec Authenticator.</source>
            <translation>Daha sonra Authenticator ile doğrulama yapacaksınız.</translation>
        </message>
        <message>
            <source>Saisissez les 6 chiffres (vérifiez les spams).</source>
            <translation>6 haneyi girin (spam klasörünü kontrol edin).</translation>
        </message>
        <message>
            <source>Code invalide ou expiré</source>
            <translation>Geçersiz veya süresi dolmuş kod</translation>
        </message>
        <message>
            <source>Code à 6 chiffres requis</source>
            <translation>6 haneli kod gerekli</translation>
        </message>
        <message>
            <source>Code authenticator incorrect</source>
            <translation>Yanlış kimlik doğrulayıcı kodu</translation>
        </message>
        <message>
            <source>La session n'a pas pu être ouverte. Réessayez.</source>
            <translation>Oturum açılamadı. Lütfen tekrar deneyin.</translation>
        </message>
    </context>
    <context>
        <name>AuthTutorialScreen</name>
        <message>
            <source>Prise en main : POS, produits, stock et paramètres.</source>
            <translation>Başlarken: POS, ürünler, envanter ve ayarlar.</translation>
        </message>
        <message>
            <source>Tutoriel</source>
            <translation>Eğitim</translation>
        </message>
        <message>
            <source>Vidéo tutoriel Corvanta</source>
            <translation>Corvanta eğitim videosu</translation>
        </message>
        <message>
            <source>Découvrez Corvanta en quelques minutes : POS, produits, stock et paramètres.</source>
            <translation>Dakikalar içinde başlayın: POS, ürünler, stok ve ayarlar.</translation>
        </message>
    </context>
    <context>
        <name>AuthWelcomeScreen</name>
        <message>
            <source>ERP · POS · Pilotage SaaS</source>
            <translation>ERP · POS · SaaS yönetimi</translation>
        </message>
        <message>
            <source>Sécurisé</source>
            <translation>Güvenli</translation>
        </message>
        <message>
            <source>Temps réel</source>
            <translation>Gerçek zamanlı</translation>
        </message>
        <message>
            <source>Voir le tutoriel vidéo</source>
            <translation>Video eğitimini izleyin</translation>
        </message>
        <message>
            <source>Créer un compte</source>
            <translation>Hesap oluştur</translation>
        </message>
        <message>
            <source>Connectez-vous à votre espace</source>
            <translation>Çalışma alanınızda oturum açın</translation>
        </message>
        <message>
            <source>Ventes, stocks et boutiques en temps réel — synchronisé avec le web.</source>
            <translation>Satışlar, stoklar ve mağazalar gerçek zamanlı olarak web ile senkronize edilir.</translation>
        </message>
        <message>
            <source>Serveur Corvanta en ligne — même API que l'app mobile</source>
            <translation>Corvanta çevrimiçi sunucusu — mobil uygulamayla aynı API</translation>
        </message>
        <message>
            <source>Serveur de développement</source>
            <translation>Geliştirme sunucusu</translation>
        </message>
        <message>
            <source>Pas encore de compte ?</source>
            <translation>Henüz bir hesabınız yok mu?</translation>
        </message>
        <message>
            <source>Desktop &amp; Mobile</source>
            <translation>Masaüstü ve Mobil</translation>
        </message>
    </context>
    <context>
        <name>BoutiquesScreen</name>
        <message>
            <source>Défaut</source>
            <translation>Varsayılan</translation>
        </message>
        <message>
            <source>Définir par défaut</source>
            <translation>Varsayılan olarak ayarla</translation>
        </message>
        <message>
            <source>CA par boutique (30 j)</source>
            <translation>Mağaza bazında gelir (30 gün)</translation>
        </message>
        <message>
            <source>Ventes par boutique</source>
            <translation>Mağazaya göre satış</translation>
        </message>
        <message>
            <source>Stock valorisé</source>
            <translation>Stok değeri</translation>
        </message>
        <message>
            <source>Employés par boutique</source>
            <translation>Mağazalara göre çalışanlar</translation>
        </message>
        <message>
            <source>Liste</source>
            <translation>Liste</translation>
        </message>
        <message>
            <source>Analyses</source>
            <translation>Analitik</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Mağazalar</translation>
        </message>
        <message>
            <source>Réseau, stock et performance par point de vente.</source>
            <translation>Satış noktasına göre ağ, stok ve performans.</translation>
        </message>
        <message>
            <source>Rechercher une boutique…</source>
            <translation>Bir mağaza arayın…</translation>
        </message>
        <message>
            <source>Vos points de vente</source>
            <translation>Satış noktalarınız</translation>
        </message>
        <message>
            <source>Aucune boutique trouvée</source>
            <translation>Hiçbir mağaza bulunamadı</translation>
        </message>
        <message>
            <source>Impossible de charger les boutiques.</source>
            <translation>Mağazalar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Actives</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Inactives</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>Maintenance</source>
            <translation>Bakım</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Tür</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Depo</translation>
        </message>
        <message>
            <source>Boutique + Entrepôt</source>
            <translation>Mağaza + Depo</translation>
        </message>
        <message>
            <source>Nouvelle boutique</source>
            <translation>Yeni mağaza</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Varsayılan</translation>
        </message>
        <message>
            <source>Exports PDF</source>
            <translation>PDF dışa aktarımları</translation>
        </message>
        <message>
            <source>Performance du réseau</source>
            <translation>Ağ performansı</translation>
        </message>
        <message>
            <source>Indicateurs consolidés sur les 30 derniers jours.</source>
            <translation>Son 30 güne ait birleştirilmiş metrikler.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Yenile</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Veri yok</translation>
        </message>
        <message>
            <source>Plus</source>
            <translation>Daha fazla</translation>
        </message>
        <message>
            <source>Voir les détails</source>
            <translation>Ayrıntıları görüntüle</translation>
        </message>
        <message>
            <source>Créer une boutique</source>
            <translation>Bir mağaza oluştur</translation>
        </message>
    </context>
    <context>
        <name>BrandDetailScreen</name>
        <message>
            <source>Marque</source>
            <translation>Marka</translation>
        </message>
        <message>
            <source>Marque introuvable</source>
            <translation>Marka bulunamadı</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>Kimlik</translation>
        </message>
        <message>
            <source>Logo</source>
            <translation>Logo</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Créée le</source>
            <translation>Oluşturulma tarihi</translation>
        </message>
        <message>
            <source>Modifiée le</source>
            <translation>Değiştirilme tarihi</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Düzenle</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Supprimer cette marque ? Les produits associés n'auront plus de marque.</source>
            <translation>Bu marka silinsin mi? Bağlı ürünlerin artık markası olmayacak.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Silinsin mi?</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 ürün</translation>
        </message>
        <message>
            <source>Marque utilisée pour organiser vos produits dans le catalogue.</source>
            <translation>Ürünlerinizi katalogda düzenlemek için kullanılan marka.</translation>
        </message>
        <message>
            <source>Présent</source>
            <translation>Var</translation>
        </message>
        <message>
            <source>Aucun</source>
            <translation>Yok</translation>
        </message>
    </context>
    <context>
        <name>BrandFormSheet</name>
        <message>
            <source>Modifier la marque</source>
            <translation>Markayı düzenle</translation>
        </message>
        <message>
            <source>Nouvelle marque</source>
            <translation>Yeni marka</translation>
        </message>
        <message>
            <source>Nom et logo (BD: name, logo_url)</source>
            <translation>Ad ve logo (VT: name, logo_url)</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Créer la marque</source>
            <translation>Markayı oluştur</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Ex: Nike, Samsung</source>
            <translation>Örn. Nike, Samsung</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Ad zorunludur</translation>
        </message>
        <message>
            <source>Logo</source>
            <translation>Logo</translation>
        </message>
        <message>
            <source>Ajouter un logo (max 2 Mo)</source>
            <translation>Logo ekle (en fazla 2 MB)</translation>
        </message>
        <message>
            <source>Supprimer le logo</source>
            <translation>Logoyu kaldır</translation>
        </message>
        <message>
            <source>Logo trop lourd (max 2 Mo)</source>
            <translation>Logo çok büyük (en fazla 2 MB)</translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Galeriye erişilemiyor</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
    </context>
    <context>
        <name>BrandsScreen</name>
        <message>
            <source>Marques</source>
            <translation>Markalar</translation>
        </message>
        <message>
            <source>Avec logo</source>
            <translation>Logolu</translation>
        </message>
        <message>
            <source>Produits liés</source>
            <translation>Bağlantılı ürünler</translation>
        </message>
        <message>
            <source>Marque supprimée</source>
            <translation>Marka silindi</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Supprimer « %1 » ?</source>
            <translation>« %1 » silinsin mi?</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Silinsin mi?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Logos, noms et produits associés à chaque marque.</source>
            <translation>Her markayla bağlantılı logolar, isimler ve ürünler.</translation>
        </message>
        <message>
            <source>Rechercher une marque…</source>
            <translation>Bir marka arayın…</translation>
        </message>
        <message>
            <source>Catalogue marques</source>
            <translation>Marka kataloğu</translation>
        </message>
        <message>
            <source>Aucune marque</source>
            <translation>Marka yok</translation>
        </message>
        <message>
            <source>Créez des marques pour organiser vos produits</source>
            <translation>Ürünlerinizi düzenlemek için markalar oluşturun</translation>
        </message>
        <message>
            <source>Impossible de charger les marques.</source>
            <translation>Markalar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Nouvelle</source>
            <translation>Yeni</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 ürün</translation>
        </message>
    </context>
    <context>
        <name>CashRegisterScreen</name>
        <message>
            <source>Hors boutique</source>
            <translation>Mağaza dışı</translation>
        </message>
        <message>
            <source>Écart: </source>
            <translation>Fark: </translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Vue d'ensemble</source>
            <translation>Genel Bakış</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>Geçmiş</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Mağazaya göre</translation>
        </message>
        <message>
            <source>Impossible de charger la caisse.</source>
            <translation>Kasa yüklenemedi.</translation>
        </message>
        <message>
            <source>Aucune session sur cette période</source>
            <translation>Bu dönemde oturum yok</translation>
        </message>
        <message>
            <source>Impossible de charger les sessions.</source>
            <translation>Oturumlar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtreler</translation>
        </message>
        <message>
            <source>Ouverte</source>
            <translation>Açık</translation>
        </message>
        <message>
            <source>Période</source>
            <translation>Dönem</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Ouvertes</source>
            <translation>Açık</translation>
        </message>
        <message>
            <source>Fermées</source>
            <translation>Kapalı</translation>
        </message>
        <message>
            <source>Rapport PDF</source>
            <translation>PDF raporu</translation>
        </message>
        <message>
            <source>Caisse &amp; sessions</source>
            <translation>Kasa ve oturumlar</translation>
        </message>
        <message>
            <source>CA sessions · %1 ventes · %2 fermées</source>
            <translation>Oturum cirosu · %1 satış · %2 kapalı</translation>
        </message>
        <message>
            <source>Écarts +</source>
            <translation>Fazla +</translation>
        </message>
        <message>
            <source>Écarts −</source>
            <translation>Eksik −</translation>
        </message>
        <message>
            <source>Ouvrir le POS</source>
            <translation>POS'u aç</translation>
        </message>
        <message>
            <source>%1 · depuis %2</source>
            <translation>%1 · %2 itibarıyla</translation>
        </message>
        <message>
            <source>Évolution du CA caisse</source>
            <translation>Kasa cirosunun gelişimi</translation>
        </message>
        <message>
            <source>Sessions fermées (30 derniers jours si aucun filtre)</source>
            <translation>Kapalı oturumlar (filtre yoksa son 30 gün)</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Veri yok</translation>
        </message>
        <message>
            <source>Fonds ouverture</source>
            <translation>Açılış nakdi</translation>
        </message>
        <message>
            <source>Écart cumulé</source>
            <translation>Toplam kasa farkı</translation>
        </message>
        <message>
            <source>Aucune donnée par boutique</source>
            <translation>Mağaza bazında veri yok</translation>
        </message>
        <message>
            <source>CA par boutique</source>
            <translation>Mağaza bazında ciro</translation>
        </message>
        <message>
            <source>Aucune donnée sur la période</source>
            <translation>Bu dönemde veri yok</translation>
        </message>
        <message>
            <source>Caisses ouvertes</source>
            <comment>Open registers</comment>
            <translation>Açık kasalar</translation>
        </message>
    </context>
    <context>
        <name>CashRegisterSessionSheet</name>
        <message>
            <source>Hors boutique</source>
            <translation>Mağaza dışı</translation>
        </message>
        <message>
            <source>Aucune vente sur cette session</source>
            <translation>Bu oturumda satış yok</translation>
        </message>
        <message>
            <source>Les ventes POS rattachées apparaîtront ici.</source>
            <translation>Bu oturuma bağlı POS satışları burada görünür.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Session introuvable</source>
            <translation>Oturum bulunamadı</translation>
        </message>
        <message>
            <source>Sessions de caisse</source>
            <translation>Kasa oturumları</translation>
        </message>
        <message>
            <source>Exporter le rapport</source>
            <translation>Raporu dışa aktar</translation>
        </message>
        <message>
            <source>Session</source>
            <translation>Oturum</translation>
        </message>
        <message>
            <source>Détail session</source>
            <translation>Oturum ayrıntısı</translation>
        </message>
        <message>
            <source>Session fermée</source>
            <translation>Oturum kapatıldı</translation>
        </message>
        <message>
            <source>CA session · 1 vente</source>
            <translation>Oturum cirosu · 1 satış</translation>
        </message>
        <message>
            <source>CA session · %1 ventes</source>
            <translation>Oturum cirosu · %1 satış</translation>
        </message>
        <message>
            <source>Périmètre</source>
            <translation>Kapsam</translation>
        </message>
        <message>
            <source>Caissier</source>
            <translation>Kasiyer</translation>
        </message>
        <message>
            <source>Ouverture</source>
            <translation>Açılış</translation>
        </message>
        <message>
            <source>Fermeture</source>
            <translation>Kapanış</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>Devam ediyor</translation>
        </message>
        <message>
            <source>Fonds ouverture</source>
            <translation>Açılış nakdi</translation>
        </message>
        <message>
            <source>Espèces nettes (shift)</source>
            <translation>Net nakit (vardiya)</translation>
        </message>
        <message>
            <source>Espèces attendues</source>
            <translation>Beklenen nakit</translation>
        </message>
        <message>
            <source>Fonds clôture</source>
            <translation>Kapanış nakdi</translation>
        </message>
        <message>
            <source>Écart caisse</source>
            <translation>Kasa farkı</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notlar</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Bilgi</translation>
        </message>
        <message>
            <source>%1 ventes hors boutique sur cette session</source>
            <translation>Bu oturumda mağaza dışı %1 satış</translation>
        </message>
        <message>
            <source>Ventes liées</source>
            <translation>Bağlantılı satışlar</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Nakit</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Kart</translation>
        </message>
        <message>
            <source>Produits globaux</source>
            <translation>Mağazaya bağlı olmayan ürünler</translation>
        </message>
        <message>
            <source>Net espèces %1</source>
            <translation>Net nakit %1</translation>
        </message>
        <message>
            <source>Caisse ouverte</source>
            <translation>Kasa açık</translation>
        </message>
        <message>
            <source>Produits ou ventes non rattachés à une boutique précise.</source>
            <translation>Belirli bir mağazaya bağlı olmayan ürünler veya satışlar.</translation>
        </message>
        <message>
            <source>%1 vente hors boutique sur cette session</source>
            <translation>Bu oturumda mağaza dışı %1 satış</translation>
        </message>
        <message>
            <source>Reçu %1 · Monnaie %2 · Net caisse %3</source>
            <translation>Alınan %1 · Para üstü %2 · Kasada net %3</translation>
        </message>
    </context>
    <context>
        <name>CategoriesScreen</name>
        <message>
            <source>Catégories</source>
            <translation>Kategoriler</translation>
        </message>
        <message>
            <source>Racines</source>
            <translation>Kökler</translation>
        </message>
        <message>
            <source>Produits liés</source>
            <translation>Bağlantılı ürünler</translation>
        </message>
        <message>
            <source>Catégorie supprimée</source>
            <translation>Kategori silindi</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Supprimer « %1 » ? Les produits seront décategorisés.</source>
            <translation>« %1 » silinsin mi? Ürünler kategorize edilmeyecektir.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Silinsin mi?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Sous-catégories</source>
            <translation>Alt kategoriler</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
        <message>
            <source>Organisez vos produits : images, hiérarchie, ordre.</source>
            <translation>Ürünlerinizi düzenleyin: görseller, hiyerarşi, düzen.</translation>
        </message>
        <message>
            <source>Rechercher une catégorie…</source>
            <translation>Bir kategori arayın…</translation>
        </message>
        <message>
            <source>Catégories racines</source>
            <translation>Kök kategoriler</translation>
        </message>
        <message>
            <source>Aucune catégorie</source>
            <translation>Kategori yok</translation>
        </message>
        <message>
            <source>Créez des catégories pour organiser vos produits</source>
            <translation>Ürünlerinizi düzenlemek için kategoriler oluşturun</translation>
        </message>
        <message>
            <source>Impossible de charger les catégories.</source>
            <translation>Kategoriler yüklenemiyor.</translation>
        </message>
        <message>
            <source>Nouvelle</source>
            <translation>Yeni</translation>
        </message>
        <message>
            <source>Résultats</source>
            <translation>Sonuçlar</translation>
        </message>
        <message>
            <source>%1 prod. · %2 sous-cat.</source>
            <translation>%1 ürün. · %2 alt kedi.</translation>
        </message>
    </context>
    <context>
        <name>CategoryDetailScreen</name>
        <message>
            <source>Catégorie</source>
            <translation>Kategori</translation>
        </message>
        <message>
            <source>Catégorie introuvable</source>
            <translation>Kategori bulunamadı</translation>
        </message>
        <message>
            <source>Parent</source>
            <translation>Üst kategori</translation>
        </message>
        <message>
            <source>Slug</source>
            <translation>Kısa ad (slug)</translation>
        </message>
        <message>
            <source>Ordre</source>
            <translation>Sıra</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>Kimlik</translation>
        </message>
        <message>
            <source>Créée le</source>
            <translation>Oluşturulma tarihi</translation>
        </message>
        <message>
            <source>Modifiée le</source>
            <translation>Değiştirilme tarihi</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Düzenle</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Les produits seront décategorisés. Les sous-catégories deviendront racines.</source>
            <translation>Ürünlerin kategorisi kaldırılacak. Alt kategoriler üst düzey olacak.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Silinsin mi?</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 ürün</translation>
        </message>
        <message>
            <source>Voir les %1 sous-catégorie(s)</source>
            <translation>%1 alt kategoriyi gör</translation>
        </message>
        <message>
            <source>Racine</source>
            <translation>Kök</translation>
        </message>
        <message>
            <source>%1 sous-cat.</source>
            <translation>%1 alt kat.</translation>
        </message>
    </context>
    <context>
        <name>CategoryFormSheet</name>
        <message>
            <source>— Aucune (racine) —</source>
            <translation>— Yok (kök) —</translation>
        </message>
        <message>
            <source>Modifier la catégorie</source>
            <translation>Kategoriyi düzenle</translation>
        </message>
        <message>
            <source>Nouvelle catégorie</source>
            <translation>Yeni kategori</translation>
        </message>
        <message>
            <source>Nom, parent, description, slug, ordre, image</source>
            <translation>Ad, üst kategori, açıklama, kısa ad, sıra, görsel</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Créer la catégorie</source>
            <translation>Kategoriyi oluştur</translation>
        </message>
        <message>
            <source>Options avancées</source>
            <translation>Gelişmiş seçenekler</translation>
        </message>
        <message>
            <source>Slug URL et ordre d'affichage</source>
            <translation>URL kısa adı ve görüntüleme sırası</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Ex: Électronique</source>
            <translation>Örn. Elektronik</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Ad zorunludur</translation>
        </message>
        <message>
            <source>Catégorie parente</source>
            <translation>Üst kategori</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Seçin…</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Açıklama</translation>
        </message>
        <message>
            <source>Slug</source>
            <translation>Kısa ad (slug)</translation>
        </message>
        <message>
            <source>Généré depuis le nom si vide</source>
            <translation>Boş bırakılırsa addan oluşturulur</translation>
        </message>
        <message>
            <source>Ordre d'affichage (sort_order)</source>
            <translation>Görüntüleme sırası (sort_order)</translation>
        </message>
        <message>
            <source>Image</source>
            <translation>Görsel</translation>
        </message>
        <message>
            <source>Ajouter une image (max 2 Mo)</source>
            <translation>Görsel ekle (en fazla 2 MB)</translation>
        </message>
        <message>
            <source>Supprimer l'image</source>
            <translation>Görseli kaldır</translation>
        </message>
        <message>
            <source>Image trop lourde (max 2 Mo)</source>
            <translation>Görsel çok büyük (en fazla 2 MB)</translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Galeriye erişilemiyor</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
    </context>
    <context>
        <name>CompanionInstallProfileSection</name>
        <message>
            <source>Application Mobile</source>
            <translation>Mobil uygulama</translation>
        </message>
        <message>
            <source>Installez Corvanta Mobile</source>
            <translation>Corvanta Mobile’u yükleyin</translation>
        </message>
        <message>
            <source>Caisse et alertes dans votre poche — synchronisées avec le cloud. Téléchargez sur l’App Store ou Google Play.</source>
            <translation>Kasa ve uyarılar cebinizde — bulutla senkron. App Store veya Google Play’den indirin.</translation>
        </message>
        <message>
            <source>Ouvrir l’App Store</source>
            <translation>App Store’u aç</translation>
        </message>
        <message>
            <source>Ouvrir Google Play</source>
            <translation>Google Play’i aç</translation>
        </message>
        <message>
            <source>Page téléchargement complète</source>
            <translation>Tam indirme sayfası</translation>
        </message>
        <message>
            <source>J’ai déjà l’app mobile installée sur mon téléphone</source>
            <translation>Mobil uygulama telefonumda zaten yüklü</translation>
        </message>
    </context>
    <context>
        <name>CorvOtpPinInput</name>
        <message>
            <source>Chiffre %1 sur %2</source>
            <translation>%2 haneden %1.</translation>
        </message>
    </context>
    <context>
        <name>CorvantaBox</name>
        <message>
            <source>Fermer</source>
            <translation>Kapat</translation>
        </message>
    </context>
    <context>
        <name>CorvantaDateField</name>
        <message>
            <source>Confirmer · %1</source>
            <translation>Onayla · %1</translation>
        </message>
        <message>
            <source>Effacer la date</source>
            <translation>Tarihi temizle</translation>
        </message>
        <message>
            <source>Choisir une date</source>
            <translation>Bir tarih seçin</translation>
        </message>
        <message>
            <source>Mois précédent</source>
            <translation>Önceki ay</translation>
        </message>
        <message>
            <source>Mois suivant</source>
            <translation>Sonraki ay</translation>
        </message>
    </context>
    <context>
        <name>CorvantaSelectField</name>
        <message>
            <source>Recherche impossible, réessayez</source>
            <translation>Arama yapılamadı, tekrar deneyin</translation>
        </message>
        <message>
            <source>Aucun résultat</source>
            <translation>Sonuç yok</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Seçin…</translation>
        </message>
    </context>
    <context>
        <name>CountrySearchSheet</name>
        <message>
            <source>Choisir un pays</source>
            <translation>Bir ülke seçin</translation>
        </message>
        <message>
            <source>Rechercher un pays…</source>
            <translation>Ülke arayın…</translation>
        </message>
        <message>
            <source>Aucun pays trouvé</source>
            <translation>Ülke bulunamadı</translation>
        </message>
        <message>
            <source>%1, sélectionné</source>
            <translation>%1, seçili</translation>
        </message>
    </context>
    <context>
        <name>CustomerDetailScreen</name>
        <message>
            <source>Client actif</source>
            <translation>Aktif müşteri</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>Points fidélité</source>
            <translation>Sadakat puanları</translation>
        </message>
        <message>
            <source>Ajustement manuel</source>
            <translation>Manuel ayar</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Nombre entier attendu</source>
            <translation>Tam sayı bekleniyor</translation>
        </message>
        <message>
            <source>Nouveau solde points</source>
            <translation>Yeni puan bakiyesi</translation>
        </message>
        <message>
            <source>Motif</source>
            <translation>Sebep</translation>
        </message>
        <message>
            <source>Définir le mot de passe portail</source>
            <translation>Portal şifresi belirle</translation>
        </message>
        <message>
            <source>Min. 6 caractères</source>
            <translation>En az 6 karakter</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Müşteri</translation>
        </message>
        <message>
            <source>Client introuvable</source>
            <translation>Müşteri bulunamadı</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Düzenle</translation>
        </message>
        <message>
            <source>Plus</source>
            <translation>Daha fazla</translation>
        </message>
        <message>
            <source>Résumé</source>
            <translation>Özet</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Compte</source>
            <translation>Hesap</translation>
        </message>
        <message>
            <source>Encours</source>
            <translation>Açık bakiye</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Ödemeyi topla</translation>
        </message>
        <message>
            <source>Modifier le client</source>
            <translation>Müşteriyi düzenle</translation>
        </message>
        <message>
            <source>Points mis à jour</source>
            <translation>Puanlar güncellendi</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Le client sera désactivé sans supprimer l'historique des ventes et dettes.</source>
            <translation>Satış ve borç geçmişi silinmeden müşteri devre dışı bırakılacaktır.</translation>
        </message>
        <message>
            <source>Désactiver le client ?</source>
            <translation>Müşteri devre dışı bırakılsın mı?</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Devre dışı bırak</translation>
        </message>
        <message>
            <source>Mot de passe portail enregistré</source>
            <translation>Portal şifresi kaydedildi</translation>
        </message>
        <message>
            <source>Aucun numéro de téléphone</source>
            <translation>Telefon numarası yok</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir l'appel</source>
            <translation>Telefon uygulaması açılamıyor</translation>
        </message>
        <message>
            <source>Aucune adresse email</source>
            <translation>E-posta adresi yok</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir l'email</source>
            <translation>E-posta açılamıyor</translation>
        </message>
        <message>
            <source> copié</source>
            <translation> kopyalandı</translation>
        </message>
        <message>
            <source>Modifier le profil</source>
            <translation>Profili düzenle</translation>
        </message>
        <message>
            <source>Ajuster points fidélité</source>
            <translation>Bağlılık puanlarını ayarlayın</translation>
        </message>
        <message>
            <source>Enregistrer un paiement</source>
            <translation>Ödeme kaydetme</translation>
        </message>
        <message>
            <source>Appeler</source>
            <translation>Ara</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>MDP portail</source>
            <translation>Portal şifresi</translation>
        </message>
        <message>
            <source>Ouvrir portail</source>
            <translation>Portalı aç</translation>
        </message>
        <message>
            <source>Désactiver le client</source>
            <translation>Müşteriyi devre dışı bırak</translation>
        </message>
    </context>
    <context>
        <name>CustomerDetailTabs</name>
        <message>
            <source>Dette</source>
            <translation>Borç</translation>
        </message>
        <message>
            <source>Paiement</source>
            <translation>Ödeme</translation>
        </message>
        <message>
            <source>Solde après : </source>
            <translation>Şu tarihten sonraki bakiye: </translation>
        </message>
        <message>
            <source> pts</source>
            <translation> puan</translation>
        </message>
        <message>
            <source>Solde dû</source>
            <translation>Ödenecek tutar</translation>
        </message>
        <message>
            <source>Crédit max</source>
            <translation>Kredi limiti</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Fidélité</source>
            <translation>Sadakat</translation>
        </message>
        <message>
            <source>Actions rapides</source>
            <translation>Hızlı eylemler</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Ödemeyi topla</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Düzenle</translation>
        </message>
        <message>
            <source>MDP portail</source>
            <translation>Portal şifresi</translation>
        </message>
        <message>
            <source>Ouvrir portail</source>
            <translation>Portalı aç</translation>
        </message>
        <message>
            <source>Appeler</source>
            <translation>Ara</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Bilgi</translation>
        </message>
        <message>
            <source>Code</source>
            <translation>Kod</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adres</translation>
        </message>
        <message>
            <source>N° fiscal</source>
            <translation>Vergi Numarası</translation>
        </message>
        <message>
            <source>Groupe</source>
            <translation>Grup</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Portail client</source>
            <translation>Müşteri portalı</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Non activé</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>Mot de passe défini</source>
            <translation>Şifre tanımlı</translation>
        </message>
        <message>
            <source>Pas de mot de passe</source>
            <translation>Şifre yok</translation>
        </message>
        <message>
            <source>Naissance</source>
            <translation>Doğum tarihi</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notlar</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Son satışlar</translation>
        </message>
        <message>
            <source>Tout voir</source>
            <translation>Tümünü görüntüle</translation>
        </message>
        <message>
            <source>Aucune vente enregistrée</source>
            <translation>Kayıtlı satış yok</translation>
        </message>
        <message>
            <source>Compte &amp; dettes</source>
            <translation>Hesap ve borçlar</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>Tarih</translation>
        </message>
        <message>
            <source>Encours client</source>
            <translation>Müşteri bakiyesi vadesi dolmuş</translation>
        </message>
        <message>
            <source>Total ventes affichées : </source>
            <translation>Gösterilen toplam satış: </translation>
        </message>
        <message>
            <source>Aucune vente pour ce client</source>
            <translation>Bu müşteriye satış yok</translation>
        </message>
        <message>
            <source>Disponible</source>
            <translation>Mevcut</translation>
        </message>
        <message>
            <source>Enregistrer un paiement</source>
            <translation>Ödeme kaydetme</translation>
        </message>
        <message>
            <source>Historique des mouvements</source>
            <translation>Bakiye geçmişi</translation>
        </message>
        <message>
            <source>Aucun mouvement de solde</source>
            <translation>Denge hareketleri yok</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Kopyala</translation>
        </message>
    </context>
    <context>
        <name>CustomerFormSheet</name>
        <message>
            <source>—</source>
            <translation>—</translation>
        </message>
        <message>
            <source>Modifier le client</source>
            <translation>Müşteriyi düzenle</translation>
        </message>
        <message>
            <source>Nouveau client</source>
            <translation>Yeni müşteri</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Créer le client</source>
            <translation>Müşteri oluştur</translation>
        </message>
        <message>
            <source>Fidélité &amp; crédit</source>
            <translation>Sadakat ve kredi</translation>
        </message>
        <message>
            <source>Plafond, points, groupe, QR carte</source>
            <translation>Limit, puan, grup, kart QR</translation>
        </message>
        <message>
            <source>Prénom et nom requis</source>
            <translation>Ad ve soyadı gerekli</translation>
        </message>
        <message>
            <source>Nombre invalide</source>
            <translation>Geçersiz sayı</translation>
        </message>
        <message>
            <source>Nombre entier attendu</source>
            <translation>Tam sayı bekleniyor</translation>
        </message>
        <message>
            <source>Identité</source>
            <translation>Kimlik</translation>
        </message>
        <message>
            <source>Prénom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Soyadı *</translation>
        </message>
        <message>
            <source>Code client</source>
            <translation>Müşteri kodu</translation>
        </message>
        <message>
            <source>Date de naissance</source>
            <translation>Doğum tarihi</translation>
        </message>
        <message>
            <source>Contact</source>
            <translation>İletişim</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adres</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>Şehir</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Posta kodu</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Ülke</translation>
        </message>
        <message>
            <source>Plafond crédit</source>
            <translation>Kredi limiti</translation>
        </message>
        <message>
            <source>Points fidélité</source>
            <translation>Sadakat puanları</translation>
        </message>
        <message>
            <source>Groupe client</source>
            <translation>Müşteri grubu</translation>
        </message>
        <message>
            <source>QR carte fidélité</source>
            <translation>Sadakat kartı QR</translation>
        </message>
        <message>
            <source>Fiscal &amp; notes</source>
            <translation>Vergi ve notlar</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>Vergi Kimliği / KDV numarası</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notlar</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Client actif</source>
            <translation>Aktif müşteri</translation>
        </message>
        <message>
            <source>Portail client activé</source>
            <translation>Müşteri portalı etkinleştirildi</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Ce client n'a pas d'identifiant : enregistrement impossible</source>
            <translation>Bu müşterinin kimliği yok: kaydedilemez</translation>
        </message>
    </context>
    <context>
        <name>CustomerOrdersScreen</name>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>Confirmée</source>
            <translation>Onaylandı</translation>
        </message>
        <message>
            <source>Préparation</source>
            <translation>Hazırlanıyor</translation>
        </message>
        <message>
            <source>Prête</source>
            <translation>Hazır</translation>
        </message>
        <message>
            <source>Retirée</source>
            <translation>Alındı</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>Devam ediyor</translation>
        </message>
        <message>
            <source>Prêtes</source>
            <translation>Hazır</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Müşteri</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Commandes clients</source>
            <translation>Müşteri siparişleri</translation>
        </message>
        <message>
            <source>Click &amp; collect — suivi en temps réel du parcours commande</source>
            <translation>Tıkla ve topla — gerçek zamanlı sipariş takibi</translation>
        </message>
        <message>
            <source>N° commande ou client…</source>
            <translation>Sipariş no. veya müşteri…</translation>
        </message>
        <message>
            <source>Aucune commande</source>
            <translation>Sipariş yok</translation>
        </message>
        <message>
            <source>Connexion impossible.</source>
            <translation>Bağlantı kurulamadı.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
    </context>
    <context>
        <name>CustomerPaymentSheet</name>
        <message>
            <source>Enregistrer un paiement</source>
            <translation>Ödeme kaydet</translation>
        </message>
        <message>
            <source>Paiement client</source>
            <translation>Müşteri ödemesi</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Tutar *</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Geçersiz tutar</translation>
        </message>
        <message>
            <source>Valider</source>
            <translation>Onayla</translation>
        </message>
        <message>
            <source>Solde actuel : %1</source>
            <translation>Mevcut bakiye: %1</translation>
        </message>
        <message>
            <source>Vérification du paiement précédent…</source>
            <translation>Önceki ödeme kontrol ediliyor…</translation>
        </message>
        <message>
            <source>Le paiement précédent a bien été enregistré : fermez pour voir le solde à jour.</source>
            <translation>Önceki ödeme kaydedildi: güncel bakiyeyi görmek için kapatın.</translation>
        </message>
    </context>
    <context>
        <name>CustomersLabels</name>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Inactifs</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>Avec crédit</source>
            <translation>Kredili</translation>
        </message>
        <message>
            <source>Sans crédit</source>
            <translation>Kredisiz</translation>
        </message>
    </context>
    <context>
        <name>CustomersScreen</name>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Crédit</source>
            <translation>Kredi</translation>
        </message>
        <message>
            <source>Solde</source>
            <translation>Bakiye</translation>
        </message>
        <message>
            <source>Crédit </source>
            <translation>Kredi </translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Müşteriler</translation>
        </message>
        <message>
            <source>Base clients, crédit, soldes et historique.</source>
            <translation>Müşteri tabanı, kredi, bakiyeler ve geçmiş.</translation>
        </message>
        <message>
            <source>Nom, email, téléphone…</source>
            <translation>İsim, e-posta, telefon…</translation>
        </message>
        <message>
            <source>Liste clients</source>
            <translation>Müşteri listesi</translation>
        </message>
        <message>
            <source>Aucun client trouvé</source>
            <translation>Müşteri bulunamadı</translation>
        </message>
        <message>
            <source>Impossible de charger les clients.</source>
            <translation>Müşteriler yüklenemiyor.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Yeni</translation>
        </message>
        <message>
            <source>Programme fidélité</source>
            <translation>Sadakat programı</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Müşteri borçları</translation>
        </message>
        <message>
            <source>Soldes dus, règlements et suivi crédit</source>
            <translation>Ödenmemiş bakiyeler, ödemeler ve kredi takibi</translation>
        </message>
        <message>
            <source>Rechercher un client…</source>
            <translation>Müşteri arayın…</translation>
        </message>
        <message>
            <source>Aucune dette en cours</source>
            <translation>Ödenmemiş borç yok</translation>
        </message>
        <message>
            <source>Impossible de charger les dettes.</source>
            <translation>Borçlar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Encours total</source>
            <translation>Toplam ödenmemiş</translation>
        </message>
        <message>
            <source>Clients débiteurs</source>
            <translation>Borçlu müşteriler</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Ödemeyi topla</translation>
        </message>
        <message>
            <source>Filtres clients</source>
            <translation>Müşteri filtreleri</translation>
        </message>
    </context>
    <context>
        <name>DashboardScreen</name>
        <message>
            <source> élément</source>
            <translation> öğe</translation>
        </message>
        <message>
            <source> éléments</source>
            <translation> öğe</translation>
        </message>
        <message>
            <source>Impossible de charger le tableau de bord</source>
            <translation>Kontrol paneli yüklenemiyor</translation>
        </message>
        <message>
            <source>Vérifiez votre connexion ou tirez pour réessayer.</source>
            <translation>Bağlantınızı kontrol edin veya yeniden denemek için çekin.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Yenile</translation>
        </message>
        <message>
            <source>Caisse POS</source>
            <translation>POS kasası</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Borçlar</translation>
        </message>
        <message>
            <source>Scanner</source>
            <translation>Tara</translation>
        </message>
        <message>
            <source> alerte</source>
            <translation> uyarısı</translation>
        </message>
        <message>
            <source> alertes</source>
            <translation> uyarı</translation>
        </message>
        <message>
            <source>CA du mois</source>
            <translation>Aylık gelir</translation>
        </message>
        <message>
            <source>Chiffre d'affaires mensuel (ventes terminées)</source>
            <translation>Aylık gelir (tamamlanan satışlar)</translation>
        </message>
        <message>
            <source>Encaissé ce mois : </source>
            <translation>Bu ay toplananlar: </translation>
        </message>
        <message>
            <source>Aujourd'hui</source>
            <translation>Bugün</translation>
        </message>
        <message>
            <source>Ventes jour</source>
            <translation>Bugünkü satışlar</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Para birimi</translation>
        </message>
        <message>
            <source>Dettes clients (données réelles)</source>
            <translation>Müşteri borçları (canlı veriler)</translation>
        </message>
        <message>
            <source> client • Encaissé ce mois : </source>
            <translation> müşteri • Bu ay tahsil edilen: </translation>
        </message>
        <message>
            <source> clients • Encaissé ce mois : </source>
            <translation> müşteri • Bu ay tahsil edilen: </translation>
        </message>
        <message>
            <source>Évolution CA (7 jours)</source>
            <translation>Gelir eğilimi (7 gün)</translation>
        </message>
        <message>
            <source>Jour</source>
            <translation>Gün</translation>
        </message>
        <message>
            <source>Mois</source>
            <translation>Ay</translation>
        </message>
        <message>
            <source>Ventes mois</source>
            <translation>Satışlar (ay)</translation>
        </message>
        <message>
            <source>CA jour</source>
            <translation>Bugünkü gelir</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Müşteriler</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Toplanan</translation>
        </message>
        <message>
            <source>Masquer les détails</source>
            <translation>Ayrıntıları gizle</translation>
        </message>
        <message>
            <source>Voir plus d'indicateurs</source>
            <translation>Daha fazla metrik göster</translation>
        </message>
        <message>
            <source>CA mois -1</source>
            <translation>Gelir (önceki ay)</translation>
        </message>
        <message>
            <source>Encaissé mois</source>
            <translation>Toplanan (ay)</translation>
        </message>
        <message>
            <source>Clients dette</source>
            <translation>Borçlular</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Mağazalar</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Çalışanlar</translation>
        </message>
        <message>
            <source>Fact. impayées</source>
            <translation>Ödenmemiş fatura</translation>
        </message>
        <message>
            <source> alerte à traiter</source>
            <translation> incelenecek uyarı</translation>
        </message>
        <message>
            <source> alertes à traiter</source>
            <translation> incelenecek uyarı</translation>
        </message>
        <message>
            <source>Stock, expiration ou factures</source>
            <translation>Stok, son kullanma tarihi veya faturalar</translation>
        </message>
        <message>
            <source>Vente </source>
            <translation>Satış </translation>
        </message>
        <message>
            <source>Qty </source>
            <translation>Adet </translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Müşteri</translation>
        </message>
        <message>
            <source>Facture </source>
            <translation>Fatura </translation>
        </message>
        <message>
            <source>Échéance </source>
            <translation>Vadesi </translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Son satışlar</translation>
        </message>
        <message>
            <source>Aucune vente récente.</source>
            <translation>Yakın zamanda satış yok.</translation>
        </message>
        <message>
            <source>Activité récente</source>
            <translation>Son etkinlik</translation>
        </message>
        <message>
            <source>Aucune activité récente.</source>
            <translation>Yakın zamanda etkinlik yok.</translation>
        </message>
        <message>
            <source>Alertes stock</source>
            <translation>Stok uyarıları</translation>
        </message>
        <message>
            <source>Aucune alerte stock.</source>
            <translation>Stok uyarısı yok.</translation>
        </message>
        <message>
            <source>Alertes expiration</source>
            <translation>Son kullanma uyarıları</translation>
        </message>
        <message>
            <source>Aucune alerte expiration.</source>
            <translation>Son kullanma tarihi uyarısı yok.</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Müşteri borçları</translation>
        </message>
        <message>
            <source>Factures en attente</source>
            <translation>Bekleyen faturalar</translation>
        </message>
        <message>
            <source>Aucune facture en attente.</source>
            <translation>Bekleyen fatura yok.</translation>
        </message>
        <message>
            <source>Tout voir</source>
            <translation>Tümünü gör</translation>
        </message>
        <message>
            <source>Aucune dette client enregistrée.</source>
            <translation>Müşteri borcu kaydedilmedi.</translation>
        </message>
        <message>
            <source>Encours total : </source>
            <translation>Toplam ödenmemiş: </translation>
        </message>
        <message>
            <source> client)</source>
            <translation> müşteri)</translation>
        </message>
        <message>
            <source> clients)</source>
            <translation> müşteri)</translation>
        </message>
    </context>
    <context>
        <name>DeleteAccountScreen</name>
        <message>
            <source>Supprimer mon compte</source>
            <translation>Hesabımı sil</translation>
        </message>
        <message>
            <source>Action définitive</source>
            <translation>Kalıcı eylem</translation>
        </message>
        <message>
            <source>Vous allez supprimer l'entreprise « </source>
            <translation>« </translation>
        </message>
        <message>
            <source> » et votre compte administrateur.</source>
            <translation> » şirketini ve yönetici hesabınızı silmek üzeresiniz.</translation>
        </message>
        <message>
            <source>Vous allez supprimer uniquement votre compte employé Corvanta.</source>
            <translation>Yalnızca Corvanta çalışan hesabınızı silmek üzeresiniz.</translation>
        </message>
        <message>
            <source>Ce qui sera perdu</source>
            <translation>Ne kaybolacak</translation>
        </message>
        <message>
            <source>L'entreprise et toutes les données seront archivées.</source>
            <translation>Şirket ve tüm veriler arşivlenecektir.</translation>
        </message>
        <message>
            <source>Tous les employés perdront l'accès.</source>
            <translation>Tüm çalışanlar erişimi kaybedecek.</translation>
        </message>
        <message>
            <source>Votre accès personnel sera désactivé.</source>
            <translation>Kişisel erişiminiz devre dışı bırakılacak.</translation>
        </message>
        <message>
            <source>Les données de l'entreprise restent pour les autres utilisateurs.</source>
            <translation>Şirket verileri diğer kullanıcılar için kalır.</translation>
        </message>
        <message>
            <source>Confirmations obligatoires</source>
            <translation>Gerekli onaylar</translation>
        </message>
        <message>
            <source>Je comprends que cette action est irréversible.</source>
            <translation>Bu eylemin geri döndürülemez olduğunu anlıyorum.</translation>
        </message>
        <message>
            <source>J'accepte de perdre toutes mes données, celles de mon entreprise, boutiques, ventes, clients, employés et fichiers.</source>
            <translation>Tüm verilerimi, şirketimin verilerini, mağazalarını, satışlarını, müşterilerini, çalışanlarını ve dosyalarını kaybetmeyi kabul ediyorum.</translation>
        </message>
        <message>
            <source>J'accepte de perdre mon accès et mes données personnelles liées à ce compte.</source>
            <translation>Bu hesaba bağlı erişimimi ve kişisel verilerimi kaybetmeyi kabul ediyorum.</translation>
        </message>
        <message>
            <source>Je confirme la suppression de l'entreprise « </source>
            <translation>Tüm kullanıcılar için « </translation>
        </message>
        <message>
            <source> » pour tous les utilisateurs.</source>
            <translation> » şirketinin silinmesini onaylıyorum.</translation>
        </message>
        <message>
            <source>Après validation, un code à 6 chiffres sera envoyé à </source>
            <translation>Onaylandıktan sonra </translation>
        </message>
        <message>
            <source>. La suppression n'aura lieu qu'après saisie du code.</source>
            <translation> numarasına 6 haneli bir kod gönderilecektir. Silme işlemi yalnızca kodu girdikten sonra gerçekleşir.</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Suppression en cours…</source>
            <translation>Siliniyor…</translation>
        </message>
        <message>
            <source>Confirmer et recevoir le code</source>
            <translation>Kodu onaylayın ve alın</translation>
        </message>
        <message>
            <source>Impossible d'envoyer le code par email</source>
            <translation>Kod e-postayla gönderilemiyor</translation>
        </message>
        <message>
            <source>Saisissez le code envoyé à votre adresse email.</source>
            <translation>E-posta adresinize gönderilen kodu girin.</translation>
        </message>
        <message>
            <source>Confirmer la suppression</source>
            <translation>Silmeyi onayla</translation>
        </message>
        <message>
            <source>Suppression impossible</source>
            <translation>Hesap silinemiyor</translation>
        </message>
        <message>
            <source>Compte supprimé</source>
            <translation>Hesap silindi</translation>
        </message>
    </context>
    <context>
        <name>DetailPage</name>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>%1 : %2</source>
            <translation>%1: %2</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
    </context>
    <context>
        <name>EmployeeDetailScreen</name>
        <message>
            <source>Employé</source>
            <translation>Çalışan</translation>
        </message>
        <message>
            <source>Employé introuvable</source>
            <translation>Çalışan bulunamadı</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Düzenle</translation>
        </message>
        <message>
            <source>Activer / désactiver</source>
            <translation>Etkinleştir / devre dışı bırak</translation>
        </message>
        <message>
            <source>Nouveau mot de passe</source>
            <translation>Yeni şifre</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Veri yok</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Pasif</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Komisyonlar</translation>
        </message>
        <message>
            <source>Heures</source>
            <translation>Saat</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Salaire</source>
            <translation>Maaş</translation>
        </message>
        <message>
            <source>Commission</source>
            <translation>Komisyon</translation>
        </message>
        <message>
            <source>Code PIN caisse</source>
            <translation>Kasa PIN kodu</translation>
        </message>
        <message>
            <source>défini</source>
            <translation>tanımlı</translation>
        </message>
        <message>
            <source>non défini</source>
            <translation>tanımlı değil</translation>
        </message>
        <message>
            <source>Chaque modification importante envoie un email à l'employé (charte Corvanta).</source>
            <translation>Her önemli değişiklik çalışana bir e-posta gönderir (Corvanta ilkeleri).</translation>
        </message>
        <message>
            <source>Droits globaux</source>
            <translation>Genel yetkiler</translation>
        </message>
        <message>
            <source>Vente POS (toutes boutiques)</source>
            <translation>POS satışı (tüm mağazalar)</translation>
        </message>
        <message>
            <source>Autoriser les ventes sur le terminal</source>
            <translation>Terminalde satışa izin ver</translation>
        </message>
        <message>
            <source>Gestion du stock (toutes boutiques)</source>
            <translation>Stok yönetimi (tüm mağazalar)</translation>
        </message>
        <message>
            <source>Inventaire, transferts, réceptions</source>
            <translation>Sayımlar, transferler, mal kabulleri</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Mağaza bazında</translation>
        </message>
        <message>
            <source>Aucune boutique assignée — modifiez le profil pour en ajouter.</source>
            <translation>Atanmış mağaza yok — eklemek için profili düzenleyin.</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Vente POS</source>
            <translation>POS satışı</translation>
        </message>
        <message>
            <source>Gestion stock</source>
            <translation>Stok yönetimi</translation>
        </message>
        <message>
            <source>%1 min</source>
            <translation>%1 dk</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Son satışlar</translation>
        </message>
        <message>
            <source>Pointages</source>
            <translation>Puantaj kayıtları</translation>
        </message>
        <message>
            <source>Aperçu</source>
            <translation>Genel bakış</translation>
        </message>
        <message>
            <source>Droits</source>
            <translation>Yetkiler</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Etkinlik</translation>
        </message>
        <message>
            <source>Boutique mise à jour — email envoyé</source>
            <translation>Mağaza güncellendi — e-posta gönderildi</translation>
        </message>
        <message>
            <source>Droits mis à jour — notification email envoyée</source>
            <translation>Yetkiler güncellendi — e-posta bildirimi gönderildi</translation>
        </message>
        <message>
            <source>L'employé sera désactivé ; ses ventes et son historique sont conservés.</source>
            <translation>Çalışan devre dışı bırakılacak; satışları ve geçmişi korunur.</translation>
        </message>
        <message>
            <source>Supprimer cet employé ?</source>
            <translation>Bu çalışan silinsin mi?</translation>
        </message>
        <message>
            <source>Actions admin</source>
            <translation>Yönetici işlemleri</translation>
        </message>
        <message>
            <source>Modifier le profil</source>
            <translation>Profili düzenle</translation>
        </message>
        <message>
            <source>Régénérer MDP + email</source>
            <translation>Şifreyi yenile + e-posta</translation>
        </message>
        <message>
            <source>Un nouveau mot de passe sera créé et envoyé par email à l'employé.</source>
            <translation>Yeni bir şifre oluşturulup çalışana e-postayla gönderilecek.</translation>
        </message>
        <message>
            <source>Régénérer le mot de passe ?</source>
            <translation>Şifre yenilensin mi?</translation>
        </message>
        <message>
            <source>Envoyer par email</source>
            <translation>E-postayla gönder</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satışlar</translation>
        </message>
        <message>
            <source>Nb ventes</source>
            <translation>Satış sayısı</translation>
        </message>
        <message>
            <source>Coordonnées</source>
            <translation>İletişim bilgileri</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Varsayılan mağaza</translation>
        </message>
        <message>
            <source>Embauche</source>
            <translation>İşe giriş</translation>
        </message>
        <message>
            <source>Dernière connexion</source>
            <translation>Son giriş</translation>
        </message>
        <message>
            <source>Employé désactivé — email envoyé</source>
            <translation>Çalışan devre dışı bırakıldı — e-posta gönderildi</translation>
        </message>
        <message>
            <source>Employé activé — email envoyé</source>
            <translation>Çalışan etkinleştirildi — e-posta gönderildi</translation>
        </message>
        <message>
            <source>Nouveau mot de passe envoyé par email</source>
            <translation>Yeni şifre e-postayla gönderildi</translation>
        </message>
        <message>
            <source>Mot de passe régénéré</source>
            <translation>Şifre yenilendi</translation>
        </message>
    </context>
    <context>
        <name>EmployeeFormSheet</name>
        <message>
            <source>Montant invalide (ex. 1500 ou 1500,50)</source>
            <translation>Geçersiz tutar (örn. 1500 veya 1500,50)</translation>
        </message>
        <message>
            <source>Nouvel employé</source>
            <translation>Yeni çalışan</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Créer l'employé</source>
            <translation>Çalışanı oluştur</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Prénom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Le prénom est obligatoire</source>
            <translation>Ad zorunludur</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Ad zorunludur</translation>
        </message>
        <message>
            <source>Email *</source>
            <translation>E-posta *</translation>
        </message>
        <message>
            <source>L'email est obligatoire</source>
            <translation>E-posta zorunludur</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Varsayılan mağaza</translation>
        </message>
        <message>
            <source>Peut gérer le stock</source>
            <translation>Stoku yönetebilir</translation>
        </message>
        <message>
            <source>Compte actif</source>
            <translation>Hesap etkin</translation>
        </message>
        <message>
            <source>Le code PIN compte 4 à 8 chiffres</source>
            <translation>PIN kodu 4 ila 8 rakamdan oluşur</translation>
        </message>
        <message>
            <source>Créez d'abord une boutique dans l'entreprise</source>
            <translation>Önce şirkette bir mağaza oluşturun</translation>
        </message>
        <message>
            <source>Sélectionnez au moins une boutique</source>
            <translation>En az bir mağaza seçin</translation>
        </message>
        <message>
            <source>Mot de passe temporaire</source>
            <translation>Geçici şifre</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Kopyala</translation>
        </message>
        <message>
            <source>Employé introuvable</source>
            <translation>Çalışan bulunamadı</translation>
        </message>
        <message>
            <source>Modifier employé</source>
            <translation>Çalışanı düzenle</translation>
        </message>
        <message>
            <source>Profil, boutiques et accès</source>
            <translation>Profil, mağazalar ve erişim</translation>
        </message>
        <message>
            <source>Création, affectation et invitation</source>
            <translation>Oluşturma, atama ve davet</translation>
        </message>
        <message>
            <source>Poste &amp; rémunération</source>
            <translation>Pozisyon ve ücret</translation>
        </message>
        <message>
            <source>Identité</source>
            <translation>Kimlik</translation>
        </message>
        <message>
            <source>Affectation boutiques</source>
            <translation>Mağaza ataması</translation>
        </message>
        <message>
            <source>Affectation boutiques *</source>
            <translation>Mağaza ataması *</translation>
        </message>
        <message>
            <source>Au moins une boutique est obligatoire pour le nouvel employé.</source>
            <translation>Yeni çalışan için en az bir mağaza zorunludur.</translation>
        </message>
        <message>
            <source>Peut vendre (POS)</source>
            <translation>Satış yapabilir (POS)</translation>
        </message>
        <message>
            <source>Caisse et encaissement</source>
            <translation>Kasa ve tahsilat</translation>
        </message>
        <message>
            <source>Ajustements et inventaire</source>
            <translation>Düzeltmeler ve sayım</translation>
        </message>
        <message>
            <source>Accès &amp; invitation</source>
            <translation>Erişim ve davet</translation>
        </message>
        <message>
            <source>Un mot de passe temporaire est généré automatiquement à la création.</source>
            <translation>Oluşturma sırasında geçici bir şifre otomatik olarak üretilir.</translation>
        </message>
        <message>
            <source>Notifier par e-mail</source>
            <translation>E-postayla bildir</translation>
        </message>
        <message>
            <source>Envoie les identifiants de connexion</source>
            <translation>Giriş bilgilerini gönderir</translation>
        </message>
        <message>
            <source>Peut se connecter si actif</source>
            <translation>Etkinken giriş yapabilir</translation>
        </message>
        <message>
            <source>Salaire</source>
            <translation>Maaş</translation>
        </message>
        <message>
            <source>Commission %</source>
            <translation>Komisyon %</translation>
        </message>
        <message>
            <source>PIN caisse</source>
            <translation>Kasa PIN'i</translation>
        </message>
        <message>
            <source>Optionnel — identification POS</source>
            <translation>İsteğe bağlı — POS kimliği</translation>
        </message>
        <message>
            <source>Date embauche</source>
            <translation>İşe giriş tarihi</translation>
        </message>
        <message>
            <source>URL avatar</source>
            <translation>Avatar URL’si</translation>
        </message>
        <message>
            <source>https://… (optionnel)</source>
            <translation>https://… (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Aucun</source>
            <translation>Yok</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Rol</translation>
        </message>
        <message>
            <source>AAAA-MM-JJ</source>
            <translation>YYYY-AA-GG</translation>
        </message>
        <message>
            <source>Aucune</source>
            <translation>Yok</translation>
        </message>
        <message>
            <source>Mot de passe copié</source>
            <translation>Şifre kopyalandı</translation>
        </message>
        <message>
            <source>Communiquez ce mot de passe à l'employé. Connexion : email + mot de passe sur l'app Corvanta.</source>
            <translation>Bu şifreyi çalışana iletin. Giriş: Corvanta uygulamasında e-posta + şifre.</translation>
        </message>
        <message>
            <source>Invitation envoyée</source>
            <translation>Davet gönderildi</translation>
        </message>
        <message>
            <source>Employé créé</source>
            <translation>Çalışan oluşturuldu</translation>
        </message>
        <message>
            <source>Compris</source>
            <translation>Anladım</translation>
        </message>
        <message>
            <source>Un email avec les identifiants de connexion a été envoyé à %1.</source>
            <translation>Giriş bilgilerini içeren bir e-posta %1 adresine gönderildi.</translation>
        </message>
    </context>
    <context>
        <name>EmployeesScreen</name>
        <message>
            <source>Actif</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Devre dışı bırak</translation>
        </message>
        <message>
            <source>Activer</source>
            <translation>Etkinleştir</translation>
        </message>
        <message>
            <source>Employés par rôle</source>
            <translation>Göreve göre çalışanlar</translation>
        </message>
        <message>
            <source>Employés par boutique</source>
            <translation>Mağazalara göre çalışanlar</translation>
        </message>
        <message>
            <source>Ventes par employé (30 j)</source>
            <translation>Çalışan bazında satışlar (30 gün)</translation>
        </message>
        <message>
            <source>Commissions par employé</source>
            <translation>Çalışan bazında komisyonlar</translation>
        </message>
        <message>
            <source>Liste</source>
            <translation>Liste</translation>
        </message>
        <message>
            <source>Analyses</source>
            <translation>Analitik</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Çalışanlar</translation>
        </message>
        <message>
            <source>Rôles, affectations et performance.</source>
            <translation>Roller, ödevler ve performans.</translation>
        </message>
        <message>
            <source>Nom, email, téléphone…</source>
            <translation>İsim, e-posta, telefon…</translation>
        </message>
        <message>
            <source>Équipe</source>
            <translation>Takım</translation>
        </message>
        <message>
            <source>Aucun employé</source>
            <translation>Çalışan yok</translation>
        </message>
        <message>
            <source>Impossible de charger les employés.</source>
            <translation>Çalışanlar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Inactifs</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Rol</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Yeni</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Rôles</source>
            <translation>Roller</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>İK ve Pazarlama</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Veri yok</translation>
        </message>
        <message>
            <source>L'employé ne pourra plus se connecter.</source>
            <translation>Çalışan artık oturum açamayacak.</translation>
        </message>
        <message>
            <source>Désactiver cet employé ?</source>
            <translation>Bu çalışan devre dışı bırakılsın mı?</translation>
        </message>
    </context>
    <context>
        <name>ExpenseFormSheet</name>
        <message>
            <source>Nouvelle dépense</source>
            <translation>Yeni gider</translation>
        </message>
        <message>
            <source>Enregistrée en base — compta &amp; rapports</source>
            <translation>Veritabanına kaydedilir — muhasebe ve raporlar</translation>
        </message>
        <message>
            <source>Enregistrer la dépense</source>
            <translation>Gideri kaydet</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Détails optionnels</source>
            <translation>İsteğe bağlı ayrıntılar</translation>
        </message>
        <message>
            <source>Devise, boutique, employé, description, reçu</source>
            <translation>Para birimi, mağaza, çalışan, açıklama, makbuz</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Tutar *</translation>
        </message>
        <message>
            <source>Montant et date requis</source>
            <translation>Tutar ve tarih gerekli</translation>
        </message>
        <message>
            <source>0,00</source>
            <translation>0,00</translation>
        </message>
        <message>
            <source>Date de la dépense *</source>
            <translation>Gider tarihi *</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Para birimi</translation>
        </message>
        <message>
            <source>— Siège / toutes</source>
            <translation>— Merkez / tümü</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>— Moi (session actuelle)</source>
            <translation>— Ben (geçerli oturum)</translation>
        </message>
        <message>
            <source>Enregistré par</source>
            <translation>Kaydeden</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Açıklama</translation>
        </message>
        <message>
            <source>URL du reçu (facture)</source>
            <translation>Makbuz URL'si (fatura)</translation>
        </message>
        <message>
            <source>Catégorie *</source>
            <translation>Kategori *</translation>
        </message>
        <message>
            <source>Précisez la catégorie *</source>
            <translation>Kategoriyi belirtin *</translation>
        </message>
        <message>
            <source>Précisez la catégorie ou choisissez un type</source>
            <translation>Kategoriyi belirtin veya bir tür seçin</translation>
        </message>
        <message>
            <source>Devise requise</source>
            <translation>Para birimi gerekli</translation>
        </message>
    </context>
    <context>
        <name>ExpenseLabels</name>
        <message>
            <source>Repas &amp; restauration</source>
            <translation>Yemek ve restoran</translation>
        </message>
        <message>
            <source>Loyer &amp; charges locatives</source>
            <translation>Kira ve kiralama ücretleri</translation>
        </message>
        <message>
            <source>Électricité &amp; eau</source>
            <translation>Elektrik ve su</translation>
        </message>
        <message>
            <source>Transport &amp; carburant</source>
            <translation>Ulaşım ve yakıt</translation>
        </message>
        <message>
            <source>Salaires &amp; charges sociales</source>
            <translation>Maaşlar ve sosyal katkılar</translation>
        </message>
        <message>
            <source>Fournitures &amp; consommables</source>
            <translation>Malzemeler ve sarf malzemeleri</translation>
        </message>
        <message>
            <source>Marketing &amp; publicité</source>
            <translation>Pazarlama ve reklam</translation>
        </message>
        <message>
            <source>Assurance</source>
            <translation>Sigorta</translation>
        </message>
        <message>
            <source>Entretien &amp; réparations</source>
            <translation>Bakım ve onarım</translation>
        </message>
        <message>
            <source>Taxes &amp; fiscalité</source>
            <translation>Vergiler ve harçlar</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Diğer</translation>
        </message>
    </context>
    <context>
        <name>ExpensesScreen</name>
        <message>
            <source>Toutes</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Répartition du mois</source>
            <translation>Aylık döküm</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Supprimer cette dépense ?</source>
            <translation>Bu gider silinsin mi?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Dépense supprimée</source>
            <translation>Gider silindi</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Giderler</translation>
        </message>
        <message>
            <source>Charges réelles — compta, rapports et résultat net</source>
            <translation>Gerçek maliyetler – muhasebe, raporlar ve net sonuç</translation>
        </message>
        <message>
            <source>Rechercher…</source>
            <translation>Ara…</translation>
        </message>
        <message>
            <source>Aucune dépense</source>
            <translation>Masraf yok</translation>
        </message>
        <message>
            <source>Impossible de charger les dépenses.</source>
            <translation>Giderler yüklenemiyor.</translation>
        </message>
        <message>
            <source>Nouvelle dépense</source>
            <translation>Yeni masraf</translation>
        </message>
        <message>
            <source>Ajouter une dépense</source>
            <translation>Gider ekle</translation>
        </message>
        <message>
            <source>Ce mois</source>
            <translation>Bu ay</translation>
        </message>
        <message>
            <source>Enregistrées</source>
            <translation>Kaydedildi</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Gider</translation>
        </message>
    </context>
    <context>
        <name>ExpiryAlertLogsScreen</name>
        <message>
            <source>Journal péremption</source>
            <translation>Journal péremption</translation>
        </message>
        <message>
            <source>Historique des alertes DLC et sorties stock</source>
            <translation>Historique des alertes DLC et sorties stock</translation>
        </message>
        <message>
            <source>Produit, lot, SKU…</source>
            <translation>Produit, lot, SKU…</translation>
        </message>
        <message>
            <source>Aucun log de péremption</source>
            <translation>Aucun log de péremption</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Affichés</source>
            <translation>Affichés</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Alertes</translation>
        </message>
        <message>
            <source>Emails</source>
            <translation>Emails</translation>
        </message>
        <message>
            <source>Ajustements</source>
            <translation>Ajustements</translation>
        </message>
        <message>
            <source>Alerte</source>
            <translation>Alerte</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Ajustement stock</source>
            <translation>Ajustement stock</translation>
        </message>
        <message>
            <source>Expiré depuis %1 j</source>
            <translation>Expiré depuis %1 j</translation>
        </message>
        <message>
            <source>Expire aujourd’hui</source>
            <translation>Expire aujourd’hui</translation>
        </message>
        <message>
            <source>Dans %1 j</source>
            <translation>Dans %1 j</translation>
        </message>
        <message>
            <source>Lot %1</source>
            <translation>Lot %1</translation>
        </message>
        <message>
            <source>Produit #%1</source>
            <translation>Produit #%1</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
    </context>
    <context>
        <name>Filters</name>
        <message>
            <source>Tous</source>
            <translation>Tümü</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtreler</translation>
        </message>
        <message>
            <source>du</source>
            <translation>başlangıç</translation>
        </message>
        <message>
            <source>au</source>
            <translation>bitiş</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Sıfırla</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Uygula</translation>
        </message>
        <message>
            <source>Saisissez un nombre entier de %1 à %2</source>
            <translation>%1 ile %2 arasında bir tam sayı girin</translation>
        </message>
        <message>
            <source>Saisissez un nombre entier à partir de %1</source>
            <translation>%1 veya daha büyük bir tam sayı girin</translation>
        </message>
    </context>
    <context>
        <name>FinanceCoherenceCard</name>
        <message>
            <source>Données réelles &amp; cohérentes</source>
            <translation>Gerçek ve tutarlı veriler</translation>
        </message>
        <message>
            <source>Calculs issus de la base (ventes terminées, encaissements, dettes)</source>
            <translation>Veritabanından hesaplanır (tamamlanan satışlar, tahsilatlar, borçlar)</translation>
        </message>
        <message>
            <source>CA ventes (période)</source>
            <translation>Satış cirosu (dönem)</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Tahsil edilen</translation>
        </message>
        <message>
            <source>Reste sur ventes</source>
            <translation>Satışlardan kalan</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Müşteri borçları</translation>
        </message>
        <message>
            <source>Trésorerie nette</source>
            <translation>Net nakit</translation>
        </message>
    </context>
    <context>
        <name>FinanceModuleScreens</name>
        <message>
            <source>Nouveau paiement</source>
            <translation>Yeni ödeme</translation>
        </message>
        <message>
            <source>Enregistrer le paiement</source>
            <translation>Ödemeyi kaydet</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Tutar *</translation>
        </message>
        <message>
            <source>Fournisseur et montant requis</source>
            <translation>Tedarikçi ve tutar gerekli</translation>
        </message>
        <message>
            <source>Mode de paiement</source>
            <translation>Ödeme yöntemi</translation>
        </message>
        <message>
            <source>Date de paiement *</source>
            <translation>Ödeme tarihi *</translation>
        </message>
        <message>
            <source>Date requise</source>
            <translation>Tarih gerekli</translation>
        </message>
        <message>
            <source>Référence</source>
            <translation>Referans</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notlar</translation>
        </message>
        <message>
            <source>Nouvelle ligne</source>
            <translation>Yeni satır</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Oluştur</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Tür</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Tedarikçi</translation>
        </message>
        <message>
            <source>Banque</source>
            <translation>Banka</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Geçersiz tutar</translation>
        </message>
        <message>
            <source>Référence externe</source>
            <translation>Harici referans</translation>
        </message>
        <message>
            <source>VIR-2024-001</source>
            <translation>HVL-2024-001</translation>
        </message>
        <message>
            <source>Modifier la séquence</source>
            <translation>Numara serisini düzenle</translation>
        </message>
        <message>
            <source>Nouvelle séquence</source>
            <translation>Yeni numara serisi</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Toutes / entreprise</source>
            <translation>Tümü / şirket</translation>
        </message>
        <message>
            <source>Numéro courant *</source>
            <translation>Geçerli numara *</translation>
        </message>
        <message>
            <source>Numéro courant requis</source>
            <translation>Geçerli numara gerekli</translation>
        </message>
        <message>
            <source>Le numéro courant doit être un entier positif ou nul</source>
            <translation>Geçerli numara sıfır veya pozitif bir tam sayı olmalıdır</translation>
        </message>
        <message>
            <source>Préfixe *</source>
            <translation>Önek *</translation>
        </message>
        <message>
            <source>FAC-</source>
            <translation>FTR-</translation>
        </message>
        <message>
            <source>Boutique (optionnel)</source>
            <translation>Mağaza (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Nouveau taux</source>
            <translation>Yeni kur</translation>
        </message>
        <message>
            <source>Conversion entre deux devises</source>
            <translation>İki para birimi arasında çevrim</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ekle</translation>
        </message>
        <message>
            <source>Devise source</source>
            <translation>Kaynak para birimi</translation>
        </message>
        <message>
            <source>Devise cible</source>
            <translation>Hedef para birimi</translation>
        </message>
        <message>
            <source>Taux *</source>
            <translation>Kur *</translation>
        </message>
        <message>
            <source>655.957</source>
            <translation>655.957</translation>
        </message>
        <message>
            <source>Devises et taux valides requis</source>
            <translation>Geçerli para birimleri ve kur gerekli</translation>
        </message>
        <message>
            <source>Date effective *</source>
            <translation>Geçerlilik tarihi *</translation>
        </message>
        <message>
            <source>AAAA-MM-JJ</source>
            <translation>YYYY-AA-GG</translation>
        </message>
        <message>
            <source>Modifier l'intégration</source>
            <translation>Entegrasyonu düzenle</translation>
        </message>
        <message>
            <source>Nouvelle intégration</source>
            <translation>Yeni entegrasyon</translation>
        </message>
        <message>
            <source>Créer &amp; tester</source>
            <translation>Oluştur ve test et</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>Etkin</translation>
        </message>
        <message>
            <source>Facture</source>
            <translation>Fatura</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Paiements fournisseur</source>
            <translation>Tedarikçi ödemeleri</translation>
        </message>
        <message>
            <source>Règlements · factures impayées</source>
            <translation>Ödemeler · ödenmemiş faturalar</translation>
        </message>
        <message>
            <source>Aucun paiement fournisseur</source>
            <translation>Tedarikçi ödemesi yok</translation>
        </message>
        <message>
            <source>Paiements</source>
            <translation>Ödemeler</translation>
        </message>
        <message>
            <source>Total versé</source>
            <translation>Toplam ödenen</translation>
        </message>
        <message>
            <source>Rapprochement</source>
            <translation>Mutabakat</translation>
        </message>
        <message>
            <source>Lignes bancaires · ventes · fournisseurs</source>
            <translation>Banka satırları · satışlar · tedarikçiler</translation>
        </message>
        <message>
            <source>Aucune ligne de rapprochement</source>
            <translation>Mutabakat satırı yok</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Satırlar</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Bekleyen</translation>
        </message>
        <message>
            <source>Rapprochées</source>
            <translation>Eşleşen</translation>
        </message>
        <message>
            <source>Numérotation</source>
            <translation>Numaralandırma</translation>
        </message>
        <message>
            <source>Préfixes · séquences par boutique</source>
            <translation>Önekler · mağaza başına numara serileri</translation>
        </message>
        <message>
            <source>Aucune séquence configurée</source>
            <translation>Tanımlı numara serisi yok</translation>
        </message>
        <message>
            <source>Séquences</source>
            <translation>Numara serileri</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Mağazalar</translation>
        </message>
        <message>
            <source>Taux de change</source>
            <translation>Döviz kurları</translation>
        </message>
        <message>
            <source>Conversion · historique des taux</source>
            <translation>Çevrim · kur geçmişi</translation>
        </message>
        <message>
            <source>Ajouter un taux</source>
            <translation>Kur ekle</translation>
        </message>
        <message>
            <source>Aucun taux enregistré</source>
            <translation>Kayıtlı kur yok</translation>
        </message>
        <message>
            <source>Taux</source>
            <translation>Kurlar</translation>
        </message>
        <message>
            <source>Devises</source>
            <translation>Para birimleri</translation>
        </message>
        <message>
            <source>Intégrations</source>
            <translation>Entegrasyonlar</translation>
        </message>
        <message>
            <source>E-commerce · paiements · sync</source>
            <translation>E-ticaret · ödemeler · senkronizasyon</translation>
        </message>
        <message>
            <source>Connecter</source>
            <translation>Bağla</translation>
        </message>
        <message>
            <source>Aucune intégration</source>
            <translation>Entegrasyon yok</translation>
        </message>
        <message>
            <source>Connecteurs</source>
            <translation>Bağlayıcılar</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Etkin</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Nakit</translation>
        </message>
        <message>
            <source>Virement</source>
            <translation>Havale</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Çek</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Kart</translation>
        </message>
        <message>
            <source>Mobile</source>
            <translation>Mobil</translation>
        </message>
        <message>
            <source>Fournisseur *</source>
            <translation>Tedarikçi *</translation>
        </message>
        <message>
            <source>Facture fournisseur (optionnel)</source>
            <translation>Tedarikçi faturası (isteğe bağlı)</translation>
        </message>
        <message>
            <source>— Aucune —</source>
            <translation>— Yok —</translation>
        </message>
        <message>
            <source>Rapprochement manuel</source>
            <translation>Elle eşleştirme</translation>
        </message>
        <message>
            <source>Forcer</source>
            <translation>Zorla</translation>
        </message>
        <message>
            <source>Rapproché</source>
            <translation>Eşleştirildi</translation>
        </message>
        <message>
            <source>Devis</source>
            <translation>Teklif</translation>
        </message>
        <message>
            <source>Avoir</source>
            <translation>Alacak dekontu</translation>
        </message>
        <message>
            <source>Bon de livraison</source>
            <translation>İrsaliye</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Convertisseur</source>
            <translation>Çevirici</translation>
        </message>
        <message>
            <source>Convertir</source>
            <translation>Çevir</translation>
        </message>
        <message>
            <source>%1 → %2 (taux %3)</source>
            <translation>%1 → %2 (kur %3)</translation>
        </message>
        <message>
            <source>Aucun fournisseur disponible</source>
            <translation>Kullanılabilir tedarikçi yok</translation>
        </message>
        <message>
            <source>Supprimer ce paiement ?</source>
            <translation>Bu ödeme silinsin mi?</translation>
        </message>
        <message>
            <source>Les soldes facture seront recalculés.</source>
            <translation>Fatura bakiyeleri yeniden hesaplanacak.</translation>
        </message>
        <message>
            <source>Paiement supprimé</source>
            <translation>Ödeme silindi</translation>
        </message>
        <message>
            <source>Ligne #%1</source>
            <translation>Satır #%1</translation>
        </message>
        <message>
            <source>Rapprocher</source>
            <translation>Eşleştir</translation>
        </message>
        <message>
            <source>Supprimer cette ligne ?</source>
            <translation>Bu satır silinsin mi?</translation>
        </message>
        <message>
            <source>Supprimé</source>
            <translation>Silindi</translation>
        </message>
        <message>
            <source>Séquence</source>
            <translation>Numara serisi</translation>
        </message>
        <message>
            <source>%1 · n° %2</source>
            <translation>%1 · no. %2</translation>
        </message>
        <message>
            <source>Prochain : %1</source>
            <translation>Sonraki: %1</translation>
        </message>
        <message>
            <source>Supprimer cette séquence ?</source>
            <translation>Bu numara serisi silinsin mi?</translation>
        </message>
        <message>
            <source>La numérotation associée sera perdue.</source>
            <translation>Bağlı numaralandırma kaybolacak.</translation>
        </message>
        <message>
            <source>Séquence supprimée</source>
            <translation>Numara serisi silindi</translation>
        </message>
        <message>
            <source>Taux %1 · %2</source>
            <translation>Kur %1 · %2</translation>
        </message>
        <message>
            <source>Domaine boutique *</source>
            <translation>Mağaza alan adı *</translation>
        </message>
        <message>
            <source>Admin API access token</source>
            <translation>Admin API erişim belirteci</translation>
        </message>
        <message>
            <source>Shopify Admin API : domaine de la boutique et jeton d'accès.</source>
            <translation>Shopify Admin API: mağazanın alan adı ve erişim belirteci.</translation>
        </message>
        <message>
            <source>URL boutique *</source>
            <translation>Mağaza URL'si *</translation>
        </message>
        <message>
            <source>Consumer Key (ck_…)</source>
            <translation>Consumer Key (ck_…)</translation>
        </message>
        <message>
            <source>Consumer Secret (cs_…)</source>
            <translation>Consumer Secret (cs_…)</translation>
        </message>
        <message>
            <source>WooCommerce → Réglages → Avancé → REST API : créez une clé Read/Write (ck_… / cs_…).</source>
            <translation>WooCommerce → Ayarlar → Gelişmiş → REST API: Okuma/Yazma anahtarı oluşturun (ck_… / cs_…).</translation>
        </message>
        <message>
            <source>Secret key (sk_test_… / sk_live_…)</source>
            <translation>Gizli anahtar (sk_test_… / sk_live_…)</translation>
        </message>
        <message>
            <source>Stripe Dashboard → Developers → API keys : clé secrète, test ou live.</source>
            <translation>Stripe Dashboard → Developers → API keys: gizli anahtar, test veya canlı.</translation>
        </message>
        <message>
            <source>Merchant ID</source>
            <translation>Merchant ID</translation>
        </message>
        <message>
            <source>Merchant Key</source>
            <translation>Merchant Key</translation>
        </message>
        <message>
            <source>Merchant Salt</source>
            <translation>Merchant Salt</translation>
        </message>
        <message>
            <source>PayTR panel marchand : merchant_id, merchant_key, merchant_salt.</source>
            <translation>PayTR mağaza paneli: merchant_id, merchant_key, merchant_salt.</translation>
        </message>
        <message>
            <source>API URL</source>
            <translation>API URL'si</translation>
        </message>
        <message>
            <source>Client ID</source>
            <translation>Client ID</translation>
        </message>
        <message>
            <source>Client Secret</source>
            <translation>Client Secret</translation>
        </message>
        <message>
            <source>Orange Developer : client_id + client_secret (OAuth2 client_credentials).</source>
            <translation>Orange Developer: client_id + client_secret (OAuth2 client_credentials).</translation>
        </message>
        <message>
            <source>API Key (Bearer)</source>
            <translation>API anahtarı (Bearer)</translation>
        </message>
        <message>
            <source>Wave Business API : clé Bearer (api_key).</source>
            <translation>Wave Business API: Bearer anahtarı (api_key).</translation>
        </message>
        <message>
            <source>Personnalisé</source>
            <translation>Özel</translation>
        </message>
        <message>
            <source>Webhook / API URL *</source>
            <translation>Webhook / API URL'si *</translation>
        </message>
        <message>
            <source>API Key (optionnel)</source>
            <translation>API anahtarı (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Webhook HTTP personnalisé : URL + clé API optionnelle.</source>
            <translation>Özel HTTP webhook: URL + isteğe bağlı API anahtarı.</translation>
        </message>
        <message>
            <source> (vide = conserver)</source>
            <translation> (boş = koru)</translation>
        </message>
        <message>
            <source>Intégration</source>
            <translation>Entegrasyon</translation>
        </message>
        <message>
            <source>Supprimée</source>
            <translation>Silindi</translation>
        </message>
        <message>
            <source>Connexion OK</source>
            <translation>Bağlantı başarılı</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Başarısız</translation>
        </message>
        <message>
            <source>Synchronisation OK</source>
            <translation>Senkronizasyon başarılı</translation>
        </message>
        <message>
            <source> · Sync %1</source>
            <translation> · Senkronizasyon %1</translation>
        </message>
        <message>
            <source>Inactive</source>
            <translation>Devre dışı</translation>
        </message>
        <message>
            <source>Tester la connexion</source>
            <translation>Bağlantıyı test et</translation>
        </message>
        <message>
            <source>Synchroniser</source>
            <translation>Senkronize et</translation>
        </message>
        <message>
            <source>Activer / Désactiver</source>
            <translation>Etkinleştir / Devre dışı bırak</translation>
        </message>
        <message>
            <source>Thermique</source>
            <translation>Termal</translation>
        </message>
        <message>
            <source>Galerie · %1 modèles</source>
            <translation>Galeri · %1 tasarım</translation>
        </message>
        <message>
            <source>Classés par activité · logo · ticket 80 mm &amp; A4 pro</source>
            <translation>Faaliyete göre · logo · 80 mm fiş ve profesyonel A4</translation>
        </message>
        <message>
            <source>Partir d'un modèle vierge</source>
            <translation>Boş bir şablondan başla</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Faaliyet</translation>
        </message>
        <message>
            <source>Supprimer cette intégration ?</source>
            <translation>Bu entegrasyon silinsin mi?</translation>
        </message>
    </context>
    <context>
        <name>ForgotPasswordScreen</name>
        <message>
            <source>Récupération sécurisée</source>
            <translation>Güvenli kurtarma</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Code OTP</source>
            <translation>OTP kodu</translation>
        </message>
        <message>
            <source>Nouveau MDP</source>
            <translation>Yeni şifre</translation>
        </message>
        <message>
            <source>Email du compte</source>
            <translation>Hesap e-postası</translation>
        </message>
        <message>
            <source>Nouveau mot de passe</source>
            <translation>Yeni şifre</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Onayla</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
        <message>
            <source>Mot de passe oublié</source>
            <translation>Şifremi unuttum</translation>
        </message>
        <message>
            <source>Un code à 6 chiffres sera envoyé à votre adresse professionnelle.</source>
            <translation>İş e-posta adresinize 6 haneli bir kod gönderilecektir.</translation>
        </message>
        <message>
            <source>Vérifiez votre email</source>
            <translation>E-postanızı doğrulayın</translation>
        </message>
        <message>
            <source>Saisissez le code reçu (vérifiez les spams).</source>
            <translation>Aldığınız kodu girin (spam klasörünü kontrol edin).</translation>
        </message>
        <message>
            <source>Choisissez un mot de passe fort (8+ caractères).</source>
            <translation>Güçlü bir şifre seçin (8+ karakter).</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Sıfırla</translation>
        </message>
        <message>
            <source>Erreur lors de l'envoi</source>
            <translation>Gönderim sırasında hata</translation>
        </message>
        <message>
            <source>Minimum 8 caractères</source>
            <translation>Minimum 8 karakter</translation>
        </message>
        <message>
            <source>Les mots de passe ne correspondent pas</source>
            <translation>Şifreler eşleşmiyor</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
    </context>
    <context>
        <name>FormSheet</name>
        <message>
            <source>Obligatoire</source>
            <translation>Zorunlu</translation>
        </message>
        <message>
            <source>Adresse e-mail invalide</source>
            <translation>Geçersiz e-posta adresi</translation>
        </message>
        <message>
            <source>Numéro de téléphone invalide</source>
            <translation>Geçersiz telefon numarası</translation>
        </message>
        <message>
            <source>Au moins %1</source>
            <translation>En az %1</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>%1 caractères au plus (%2 saisis)</source>
            <translation>En fazla %1 karakter (%2 girildi)</translation>
        </message>
        <message>
            <source>Saisissez un nombre entier</source>
            <translation>Tam sayı girin</translation>
        </message>
        <message>
            <source>Saisissez un nombre</source>
            <translation>Bir sayı girin</translation>
        </message>
        <message>
            <source>Masquer le mot de passe</source>
            <translation>Şifreyi gizle</translation>
        </message>
        <message>
            <source>Afficher le mot de passe</source>
            <translation>Şifreyi göster</translation>
        </message>
    </context>
    <context>
        <name>FranchiseScreen</name>
        <message>
            <source>Franchiseur</source>
            <translation>Franchise veren</translation>
        </message>
        <message>
            <source>Aujourd’hui</source>
            <translation>Bugün</translation>
        </message>
        <message>
            <source>Semaine</source>
            <translation>Hafta</translation>
        </message>
        <message>
            <source>Année</source>
            <translation>Yıl</translation>
        </message>
        <message>
            <source>Mois</source>
            <translation>Ay</translation>
        </message>
        <message>
            <source>Réseau franchise</source>
            <translation>Franchise ağı</translation>
        </message>
        <message>
            <source>Reliez vos sociétés franchiseur / franchisés</source>
            <translation>Franchise veren ve alan şirketleri bağlayın</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Membres</source>
            <translation>Üyeler</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Rol</translation>
        </message>
        <message>
            <source>Aucun réseau franchise</source>
            <translation>Franchise ağı yok</translation>
        </message>
        <message>
            <source>Créer un réseau</source>
            <translation>Ağ oluştur</translation>
        </message>
        <message>
            <source>CA consolidé</source>
            <translation>Konsolide ciro</translation>
        </message>
        <message>
            <source>Réseau</source>
            <translation>Ağ</translation>
        </message>
        <message>
            <source>Ajouter un franchisé</source>
            <translation>Franchisee ekle</translation>
        </message>
        <message>
            <source>Voir le CA consolidé</source>
            <translation>Konsolide ciroyu gör</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Nom du réseau</source>
            <translation>Ağ adı</translation>
        </message>
        <message>
            <source>Mon réseau franchise</source>
            <translation>Franchise ağım</translation>
        </message>
        <message>
            <source>E-mail de l’entreprise</source>
            <translation>Şirket e-postası</translation>
        </message>
        <message>
            <source>Retirer le membre</source>
            <translation>Üyeyi kaldır</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Chiffre d’affaires du réseau franchise</source>
            <translation>Franchise ağı cirosu</translation>
        </message>
        <message>
            <source>CA réseau</source>
            <translation>Ağ cirosu</translation>
        </message>
        <message>
            <source>Multi-devises</source>
            <translation>Çoklu para</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satışlar</translation>
        </message>
        <message>
            <source>Ticket moyen</source>
            <translation>Ort. sepet</translation>
        </message>
        <message>
            <source>Devises différentes : le total réseau n’est pas additionné, consultez chaque société.</source>
            <translation>Farklı para birimleri: ağ toplamı toplanmaz — her şirketi kontrol edin.</translation>
        </message>
        <message>
            <source>Par société</source>
            <translation>Şirkete göre</translation>
        </message>
        <message>
            <source>Aucune vente sur la période</source>
            <translation>Bu dönemde satış yok</translation>
        </message>
        <message>
            <source>Franchisé</source>
            <translation>Franchisee</translation>
        </message>
        <message>
            <source>Entreprise #</source>
            <translation>Şirket #</translation>
        </message>
    </context>
    <context>
        <name>GrnScreen</name>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Rechercher une réception…</source>
            <translation>Mal kabul arayın…</translation>
        </message>
        <message>
            <source>Aucune réception</source>
            <translation>Mal kabul yok</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Oluştur</translation>
        </message>
        <message>
            <source>Réceptions GRN</source>
            <translation>Mal kabuller (GRN)</translation>
        </message>
        <message>
            <source>Goods Receipt Notes — réception marchandises fournisseurs.</source>
            <translation>Mal kabul belgeleri — tedarikçilerden gelen mallar.</translation>
        </message>
        <message>
            <source>Réceptions</source>
            <translation>Mal kabuller</translation>
        </message>
        <message>
            <source>Nouveau GRN</source>
            <translation>Yeni mal kabul</translation>
        </message>
        <message>
            <source>Ouvrir la mise en rayon</source>
            <translation>Yerleştirmeyi aç</translation>
        </message>
        <message>
            <source>Aucune ligne</source>
            <translation>Satır yok</translation>
        </message>
        <message>
            <source>Réception GRN</source>
            <translation>Mal kabul</translation>
        </message>
        <message>
            <source>Articles reçus</source>
            <translation>Teslim alınan ürünler</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Mise en rayon</source>
            <translation>Rafa yerleştirme</translation>
        </message>
        <message>
            <source>Commande %1</source>
            <translation>Sipariş %1</translation>
        </message>
        <message>
            <source>Article #%1</source>
            <translation>Ürün #%1</translation>
        </message>
        <message>
            <source>Attendu: %1 · Reçu: %2</source>
            <translation>Beklenen: %1 · Teslim alınan: %2</translation>
        </message>
        <message>
            <source>Brouillons</source>
            <translation>Taslaklar</translation>
        </message>
        <message>
            <source>Validées</source>
            <translation>Onaylananlar</translation>
        </message>
        <message>
            <source>Filtrées</source>
            <translation>Filtrelenen</translation>
        </message>
        <message>
            <source>Commande</source>
            <translation>Sipariş</translation>
        </message>
        <message>
            <source>Aucune commande fournisseur éligible (statut envoyé ou partiel)</source>
            <translation>Uygun tedarikçi siparişi yok (durumu gönderildi veya kısmi olan)</translation>
        </message>
        <message>
            <source>Choisir une commande</source>
            <translation>Bir sipariş seçin</translation>
        </message>
        <message>
            <source>Aucune ligne à recevoir</source>
            <translation>Teslim alınacak satır yok</translation>
        </message>
        <message>
            <source>Quantités reçues</source>
            <translation>Teslim alınan miktarlar</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Depo</translation>
        </message>
        <message>
            <source>Entrepôt de réception</source>
            <translation>Teslim alma deposu</translation>
        </message>
        <message>
            <source>Choisir un entrepôt</source>
            <translation>Bir depo seçin</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Attendu: %1</source>
            <translation>Beklenen: %1</translation>
        </message>
        <message>
            <source>Créer le GRN</source>
            <translation>Mal kabulü oluştur</translation>
        </message>
        <message>
            <source>Quantité reçue négative pour « %1 »</source>
            <translation>“%1” için teslim alınan miktar negatif</translation>
        </message>
        <message>
            <source>Création…</source>
            <translation>Oluşturuluyor…</translation>
        </message>
        <message>
            <source>Valider la réception</source>
            <translation>Mal kabulü onayla</translation>
        </message>
        <message>
            <source>GRN introuvable</source>
            <translation>Mal kabul bulunamadı</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Satırlar</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Tarih</translation>
        </message>
        <message>
            <source>Valider la réception ?</source>
            <translation>Mal kabul onaylansın mı?</translation>
        </message>
        <message>
            <source>Les quantités reçues entreront en stock et une liste de mise en rayon sera créée.</source>
            <translation>Teslim alınan miktarlar stoğa girecek ve bir rafa yerleştirme listesi oluşturulacak.</translation>
        </message>
        <message>
            <source>Valider</source>
            <translation>Onayla</translation>
        </message>
        <message>
            <source>Réception validée</source>
            <translation>Mal kabul onaylandı</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Teslim alınan</translation>
        </message>
        <message>
            <source>Nouvelle réception GRN</source>
            <translation>Yeni mal kabul (GRN)</translation>
        </message>
        <message>
            <source>Réceptionner une commande fournisseur</source>
            <translation>Bir satın alma siparişini teslim al</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Devam</translation>
        </message>
        <message>
            <source>Commande fournisseur</source>
            <translation>Satın alma siparişi</translation>
        </message>
    </context>
    <context>
        <name>HelpScreen</name>
        <message>
            <source>Aide &amp; FAQ</source>
            <translation>Yardım ve SSS</translation>
        </message>
        <message>
            <source>Besoin d'aide ?</source>
            <translation>Yardıma mı ihtiyacınız var?</translation>
        </message>
        <message>
            <source>Consultez la FAQ ou contactez notre équipe support.</source>
            <translation>SSS'a göz atın veya destek ekibimizle iletişime geçin.</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Destek</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Découvrez Corvanta en vidéo avant de consulter la FAQ.</source>
            <translation>SSS'yi okumadan önce Corvanta'yı videoda keşfedin.</translation>
        </message>
        <message>
            <source>Questions fréquentes</source>
            <translation>Sık sorulan sorular</translation>
        </message>
        <message>
            <source>Corvanta convient-il à ma pharmacie ou ma boutique ?</source>
            <translation>Corvanta eczanem veya mağazam için uygun mu?</translation>
        </message>
        <message>
            <source>Oui. Corvanta couvre retail, pharmacie, grossiste, restauration et services — avec POS, stock, facturation et rapports.</source>
            <translation>Evet. Corvanta, POS, stok, faturalama ve raporlarla perakende, eczane, toptan satış, restoran ve hizmetleri kapsar.</translation>
        </message>
        <message>
            <source>L'application mobile est-elle incluse ?</source>
            <translation>Mobil uygulama dahil mi?</translation>
        </message>
        <message>
            <source>Oui. L'app iOS et Android est synchronisée avec le web en temps réel pour tous les plans.</source>
            <translation>Evet. iOS ve Android uygulaması tüm planlarda web ile gerçek zamanlı olarak senkronize edilir.</translation>
        </message>
        <message>
            <source>Que se passe-t-il si internet coupe en magasin ?</source>
            <translation>Mağazada internet kesilirse ne olur?</translation>
        </message>
        <message>
            <source>Le mode hors ligne permet de continuer à vendre. Les données se synchronisent au retour du réseau.</source>
            <translation>Çevrimdışı mod satış yapmaya devam etmenizi sağlar. Ağ geri döndüğünde veriler senkronize edilir.</translation>
        </message>
        <message>
            <source>Comment créer un retour vente ?</source>
            <translation>Satış iadesi nasıl oluşturulur?</translation>
        </message>
        <message>
            <source>Ouvrez le détail d'une vente terminée, puis « Enregistrer un retour ». Le stock est recrédité automatiquement.</source>
            <translation>Tamamlanmış bir satışın ayrıntısını açın, ardından “İade kaydet”i seçin. Stok otomatik olarak geri eklenir.</translation>
        </message>
        <message>
            <source>Comment passer une commande fournisseur ?</source>
            <translation>Tedarikçi siparişini nasıl verebilirim?</translation>
        </message>
        <message>
            <source>Menu Achats → Nouvelle commande : choisissez le fournisseur, ajoutez les produits et validez.</source>
            <translation>Menü Satın Almalar → Yeni sipariş: tedarikçiyi seçin, ürünleri ekleyin ve onaylayın.</translation>
        </message>
        <message>
            <source>Mes données sont-elles sécurisées ?</source>
            <translation>Verilerim güvende mi?</translation>
        </message>
        <message>
            <source>HTTPS, accès par rôles, sessions contrôlées et journal d'activité. Contactez le support pour plus de détails.</source>
            <translation>HTTPS, rol tabanlı erişim, kontrollü oturumlar ve etkinlik günlüğü. Ayrıntılar için desteğe başvurun.</translation>
        </message>
    </context>
    <context>
        <name>HrMarketingScreen</name>
        <message>
            <source>Pointage</source>
            <translation>Zaman takibi</translation>
        </message>
        <message>
            <source>Entrée / sortie</source>
            <translation>Giriş/çıkış saati</translation>
        </message>
        <message>
            <source>Congés</source>
            <translation>Ayrıl</translation>
        </message>
        <message>
            <source>Demandes &amp; validation</source>
            <translation>İstekler ve onay</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Komisyonlar</translation>
        </message>
        <message>
            <source>Suivi &amp; paiements</source>
            <translation>Takip ve ödemeler</translation>
        </message>
        <message>
            <source>Fidélité</source>
            <translation>Sadakat</translation>
        </message>
        <message>
            <source>Programme clients</source>
            <translation>Müşteri programı</translation>
        </message>
        <message>
            <source>Campagnes</source>
            <translation>Kampanyalar</translation>
        </message>
        <message>
            <source>SMS &amp; email</source>
            <translation>SMS ve e-posta</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>İK ve Pazarlama</translation>
        </message>
        <message>
            <source>Pointage, congés, commissions et campagnes</source>
            <translation>Zaman takibi, izinler, komisyonlar ve kampanyalar</translation>
        </message>
    </context>
    <context>
        <name>HrTools</name>
        <message>
            <source>Chargement impossible</source>
            <translation>Yüklenemiyor</translation>
        </message>
        <message>
            <source>Demande de congé</source>
            <translation>İzin talebi</translation>
        </message>
        <message>
            <source>Indiquez la période souhaitée</source>
            <translation>İstediğiniz dönemi belirtin</translation>
        </message>
        <message>
            <source>Envoyer la demande</source>
            <translation>Talebi gönder</translation>
        </message>
        <message>
            <source>Date de début *</source>
            <translation>Başlangıç tarihi *</translation>
        </message>
        <message>
            <source>AAAA-MM-JJ</source>
            <translation>YYYY-AA-GG</translation>
        </message>
        <message>
            <source>La date de début est obligatoire</source>
            <translation>Başlangıç tarihi zorunludur</translation>
        </message>
        <message>
            <source>Date de fin *</source>
            <translation>Bitiş tarihi *</translation>
        </message>
        <message>
            <source>La date de fin est obligatoire</source>
            <translation>Bitiş tarihi zorunludur</translation>
        </message>
        <message>
            <source>Nouvelle campagne</source>
            <translation>Yeni kampanya</translation>
        </message>
        <message>
            <source>Créer la campagne</source>
            <translation>Kampanyayı oluştur</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Ad zorunludur</translation>
        </message>
        <message>
            <source>Canal</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>SMS</translation>
        </message>
        <message>
            <source>Message *</source>
            <translation>Mesaj *</translation>
        </message>
        <message>
            <source>Le message est obligatoire</source>
            <translation>Mesaj zorunludur</translation>
        </message>
        <message>
            <source>Pointage</source>
            <translation>Puantaj</translation>
        </message>
        <message>
            <source>Suivi des heures travaillées</source>
            <translation>Çalışılan saatlerin takibi</translation>
        </message>
        <message>
            <source>Aucun historique de pointage</source>
            <translation>Puantaj geçmişi yok</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>Geçmiş</translation>
        </message>
        <message>
            <source>Congés</source>
            <translation>İzinler</translation>
        </message>
        <message>
            <source>Demandes et validations</source>
            <translation>Talepler ve onaylar</translation>
        </message>
        <message>
            <source>Aucune demande de congé</source>
            <translation>İzin talebi yok</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>Nouvelle demande</source>
            <translation>Yeni talep</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Komisyonlar</translation>
        </message>
        <message>
            <source>Suivi et paiement des commissions</source>
            <translation>Komisyonların takibi ve ödenmesi</translation>
        </message>
        <message>
            <source>Payées</source>
            <translation>Ödenen</translation>
        </message>
        <message>
            <source>Campagnes</source>
            <translation>Kampanyalar</translation>
        </message>
        <message>
            <source>Aucune campagne</source>
            <translation>Kampanya yok</translation>
        </message>
        <message>
            <source>Prêt à pointer</source>
            <translation>Giriş yapmaya hazır</translation>
        </message>
        <message>
            <source>Enregistrez votre entrée</source>
            <translation>Girişinizi kaydedin</translation>
        </message>
        <message>
            <source>Terminer le pointage</source>
            <translation>Çıkış yap</translation>
        </message>
        <message>
            <source>Pointer entrée</source>
            <translation>Giriş yap</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Çalışan</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Ödendi</translation>
        </message>
        <message>
            <source>Marquer payée</source>
            <translation>Ödendi olarak işaretle</translation>
        </message>
        <message>
            <source>Envoyée</source>
            <translation>Gönderildi</translation>
        </message>
        <message>
            <source>Planifiée</source>
            <translation>Planlandı</translation>
        </message>
        <message>
            <source>La campagne « %1 » sera envoyée à vos clients. Cette action est définitive.</source>
            <translation>“%1” kampanyası müşterilerinize gönderilecek. Bu işlem geri alınamaz.</translation>
        </message>
        <message>
            <source>Envoyer la campagne ?</source>
            <translation>Kampanya gönderilsin mi?</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Taslak</translation>
        </message>
        <message>
            <source>Envoyer</source>
            <translation>Gönder</translation>
        </message>
        <message>
            <source>Approuver</source>
            <translation>Onayla</translation>
        </message>
        <message>
            <source>Refuser</source>
            <translation>Reddet</translation>
        </message>
        <message>
            <source>Campagne</source>
            <translation>Kampanya</translation>
        </message>
        <message>
            <source>Session en cours</source>
            <translation>Oturum sürüyor</translation>
        </message>
        <message>
            <source>Depuis %1</source>
            <translation>%1 itibarıyla</translation>
        </message>
        <message>
            <source>Vente %1</source>
            <translation>Satış %1</translation>
        </message>
        <message>
            <source>Email ou SMS à vos clients</source>
            <translation>Müşterilerinize e-posta veya SMS</translation>
        </message>
        <message>
            <source>Sujet</source>
            <translation>Konu</translation>
        </message>
        <message>
            <source>Aucune commission enregistrée</source>
            <translation>Kayıtlı komisyon yok</translation>
        </message>
        <message>
            <source>Marketing SMS et email</source>
            <translation>SMS ve e-posta pazarlaması</translation>
        </message>
        <message>
            <source>Créer une demande</source>
            <translation>Talep oluştur</translation>
        </message>
        <message>
            <source>Envoyées</source>
            <translation>Gönderildi</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Oluştur</translation>
        </message>
    </context>
    <context>
        <name>IdempotentWrite</name>
        <message>
            <source>La connexion a été perdue : rien n'a été enregistré. Vous pouvez réessayer.</source>
            <translation>Bağlantı koptu: hiçbir şey kaydedilmedi. Yeniden deneyebilirsiniz.</translation>
        </message>
        <message>
            <source>La connexion a été perdue avant la réponse du serveur : l'opération a peut-être été enregistrée. Réessayez quand le serveur répond : elle ne sera pas enregistrée deux fois.</source>
            <translation>Sunucu yanıt vermeden bağlantı koptu: işlem kaydedilmiş olabilir. Sunucu yanıt verdiğinde yeniden deneyin: iki kez kaydedilmeyecek.</translation>
        </message>
    </context>
    <context>
        <name>InvoiceDetailScreen</name>
        <message>
            <source>Aucune application n'ouvre ce document</source>
            <translation>Bu belgeyi açan uygulama yok</translation>
        </message>
        <message>
            <source>Enregistrer sous…</source>
            <translation>Farklı kaydet…</translation>
        </message>
        <message>
            <source>Enregistré : </source>
            <translation>Kaydedildi: </translation>
        </message>
        <message>
            <source>Impossible d'enregistrer le document</source>
            <translation>Belge kaydedilemedi</translation>
        </message>
        <message>
            <source>Le document est conservé ici : </source>
            <translation>Belge burada saklanıyor: </translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Belge paylaşılamadı</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notlar</translation>
        </message>
        <message>
            <source>Détail</source>
            <translation>Ayrıntı</translation>
        </message>
        <message>
            <source>Document introuvable</source>
            <translation>Belge bulunamadı</translation>
        </message>
        <message>
            <source>Partager le PDF</source>
            <translation>PDF'yi paylaş</translation>
        </message>
        <message>
            <source>PDF</source>
            <translation>PDF</translation>
        </message>
        <message>
            <source>Imprimer le reçu</source>
            <translation>Makbuzu yazdır</translation>
        </message>
        <message>
            <source>Enregistrer paiement</source>
            <translation>Ödeme kaydet</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Düzenle</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le PDF</source>
            <translation>PDF açılamıyor</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le reçu</source>
            <translation>Fiş açılamıyor</translation>
        </message>
        <message>
            <source>Le document sera marqué comme annulé.</source>
            <translation>Belge iptal edildi olarak işaretlenecek.</translation>
        </message>
        <message>
            <source>Annuler ce document ?</source>
            <translation>Bu belge iptal edilsin mi?</translation>
        </message>
        <message>
            <source>Annuler document</source>
            <translation>Belgeyi iptal et</translation>
        </message>
        <message>
            <source>Reste dû : </source>
            <translation>Kalan borç: </translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Ödenen</translation>
        </message>
        <message>
            <source>Échéance</source>
            <translation>Vade tarihi</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Émission</source>
            <translation>Düzenleme</translation>
        </message>
        <message>
            <source>Aucune ligne.</source>
            <translation>Satır yok.</translation>
        </message>
        <message>
            <source>Aucun paiement enregistré.</source>
            <translation>Kayıtlı ödeme yok.</translation>
        </message>
        <message>
            <source>Partager le reçu thermique</source>
            <translation>Termal fişi paylaş</translation>
        </message>
        <message>
            <source>Reçu dans le navigateur</source>
            <translation>Tarayıcıda fiş</translation>
        </message>
        <message>
            <source>Reçu </source>
            <translation>Fiş </translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>İndirim</translation>
        </message>
        <message>
            <source>Paiement</source>
            <translation>Ödeme</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Bilgiler</translation>
        </message>
        <message>
            <source>Lignes (%1)</source>
            <translation>Satırlar (%1)</translation>
        </message>
        <message>
            <source>Paiements (%1)</source>
            <translation>Ödemeler (%1)</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>Hayır</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Müşteri</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Ara toplam</translation>
        </message>
        <message>
            <source>Taxes</source>
            <translation>Vergiler</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Ürün</translation>
        </message>
    </context>
    <context>
        <name>InvoiceFormSheet</name>
        <message>
            <source>Modifier document</source>
            <translation>Belgeyi düzenle</translation>
        </message>
        <message>
            <source>Nouveau document</source>
            <translation>Yeni belge</translation>
        </message>
        <message>
            <source>— Aucun client —</source>
            <translation>— Müşteri yok —</translation>
        </message>
        <message>
            <source>Vente liée</source>
            <translation>Bağlı satış</translation>
        </message>
        <message>
            <source>Statut &amp; dates</source>
            <translation>Durum ve tarihler</translation>
        </message>
        <message>
            <source>Date émission</source>
            <translation>Düzenleme tarihi</translation>
        </message>
        <message>
            <source>Échéance</source>
            <translation>Vade tarihi</translation>
        </message>
        <message>
            <source>Récurrence</source>
            <translation>Yineleme</translation>
        </message>
        <message>
            <source>Prochaine facture</source>
            <translation>Sonraki fatura</translation>
        </message>
        <message>
            <source>Recalculer depuis les lignes</source>
            <translation>Satırlardan yeniden hesapla</translation>
        </message>
        <message>
            <source>Modèle (défaut entreprise si vide)</source>
            <translation>Şablon (boşsa şirket varsayılanı)</translation>
        </message>
        <message>
            <source>Signature numérique</source>
            <translation>Dijital imza</translation>
        </message>
        <message>
            <source>Créer le document</source>
            <translation>Belgeyi oluştur</translation>
        </message>
        <message>
            <source>Par défaut entreprise</source>
            <translation>Şirket varsayılanı</translation>
        </message>
        <message>
            <source> · défaut</source>
            <translation> · varsayılan</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Adet</translation>
        </message>
        <message>
            <source>TVA % entre 0 et 100</source>
            <translation>KDV % 0 ile 100 arasında olmalı</translation>
        </message>
        <message>
            <source>Total invalide</source>
            <translation>Geçersiz toplam</translation>
        </message>
        <message>
            <source>Enregistrement impossible</source>
            <translation>Kaydedilemedi</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Paiement</source>
            <translation>Ödeme</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>İndirim</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Montants</source>
            <translation>Tutarlar</translation>
        </message>
        <message>
            <source>Ligne</source>
            <translation>Satır</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Para birimi</translation>
        </message>
        <message>
            <source>Auto si vide</source>
            <translation>Boşsa otomatik</translation>
        </message>
        <message>
            <source>Ligne %1</source>
            <translation>Satır %1</translation>
        </message>
        <message>
            <source>Lignes (%1)</source>
            <translation>Satırlar (%1)</translation>
        </message>
        <message>
            <source>Document</source>
            <translation>Belge</translation>
        </message>
        <message>
            <source>N° document</source>
            <translation>Belge no.</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Tür</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Müşteri</translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Ara toplam</translation>
        </message>
        <message>
            <source>Taxes</source>
            <translation>Vergiler</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Options</source>
            <translation>Seçenekler</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notlar</translation>
        </message>
        <message>
            <source>Conditions</source>
            <translation>Koşullar</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR kod</translation>
        </message>
        <message>
            <source>P.U.</source>
            <translation>Birim fiyat</translation>
        </message>
        <message>
            <source>TVA %</source>
            <translation>KDV %</translation>
        </message>
        <message>
            <source>Description *</source>
            <translation>Açıklama *</translation>
        </message>
    </context>
    <context>
        <name>InvoicePaymentSheet</name>
        <message>
            <source>Paiement</source>
            <translation>Ödeme</translation>
        </message>
        <message>
            <source>Valider le paiement</source>
            <translation>Ödemeyi onayla</translation>
        </message>
        <message>
            <source>Échec du paiement</source>
            <translation>Ödeme başarısız</translation>
        </message>
        <message>
            <source>Paiement enregistré</source>
            <translation>Ödeme kaydedildi</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Tutar *</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Geçersiz tutar</translation>
        </message>
        <message>
            <source>Méthode</source>
            <translation>Yöntem</translation>
        </message>
        <message>
            <source>cash, card, mobile_money…</source>
            <translation>cash, card, mobile_money…</translation>
        </message>
        <message>
            <source>Note</source>
            <translation>Not</translation>
        </message>
        <message>
            <source>Paiement facture</source>
            <translation>Fatura ödemesi</translation>
        </message>
    </context>
    <context>
        <name>InvoiceTemplatePreviewSheet</name>
        <message>
            <source>Échec impression</source>
            <translation>Yazdırma başarısız</translation>
        </message>
        <message>
            <source>Impression annulée</source>
            <translation>Yazdırma iptal edildi</translation>
        </message>
        <message>
            <source>Merci pour votre confiance — Corvanta</source>
            <translation>Güveniniz için teşekkürler — Corvanta</translation>
        </message>
        <message>
            <source>Aperçu · %1</source>
            <translation>Önizleme · %1</translation>
        </message>
        <message>
            <source>Thermique</source>
            <translation>Termal</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Kapat</translation>
        </message>
        <message>
            <source>Imprimer</source>
            <translation>Yazdır</translation>
        </message>
        <message>
            <source>A4 · %1</source>
            <translation>A4 · %1</translation>
        </message>
        <message>
            <source>Thermique %1 mm · %2</source>
            <translation>Termal %1 mm · %2</translation>
        </message>
        <message>
            <source>Aperçu indisponible</source>
            <translation>Önizleme kullanılamıyor</translation>
        </message>
        <message>
            <source>Impression…</source>
            <translation>Yazdırılıyor…</translation>
        </message>
        <message>
            <source>Modèle %1 (A4)</source>
            <translation>Şablon %1 (A4)</translation>
        </message>
        <message>
            <source>Modèle %1 (Thermique %2mm)</source>
            <translation>Şablon %1 (Termal %2mm)</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Yazdırma başlatıldı</translation>
        </message>
    </context>
    <context>
        <name>InvoiceTemplatesScreen</name>
        <message>
            <source>Facture</source>
            <translation>Facture</translation>
        </message>
        <message>
            <source>Devis</source>
            <translation>Devis</translation>
        </message>
        <message>
            <source>Bon de livraison</source>
            <translation>Bon de livraison</translation>
        </message>
        <message>
            <source>Avoir</source>
            <translation>Avoir</translation>
        </message>
        <message>
            <source>Modèle</source>
            <translation>Modèle</translation>
        </message>
        <message>
            <source>Ce modèle n'a pas encore de HTML</source>
            <translation>Ce modèle n'a pas encore de HTML</translation>
        </message>
        <message>
            <source>Thermique</source>
            <translation>Thermique</translation>
        </message>
        <message>
            <source>A4</source>
            <translation>A4</translation>
        </message>
        <message>
            <source>Modifier le modèle</source>
            <translation>Modifier le modèle</translation>
        </message>
        <message>
            <source>Nouveau modèle</source>
            <translation>Nouveau modèle</translation>
        </message>
        <message>
            <source>HTML/CSS avec placeholders</source>
            <translation>HTML/CSS avec placeholders</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Créer le modèle</source>
            <translation>Créer le modèle</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Type de document</source>
            <translation>Type de document</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Facture standard</source>
            <translation>Facture standard</translation>
        </message>
        <message>
            <source>Nom requis</source>
            <translation>Nom requis</translation>
        </message>
        <message>
            <source>Texte de pied de page</source>
            <translation>Texte de pied de page</translation>
        </message>
        <message>
            <source>Modèle par défaut</source>
            <translation>Modèle par défaut</translation>
        </message>
        <message>
            <source>Pour ce type de document</source>
            <translation>Pour ce type de document</translation>
        </message>
        <message>
            <source>html_content</source>
            <translation>html_content</translation>
        </message>
        <message>
            <source>{{company}}, {{total}}…</source>
            <translation>{{company}}, {{total}}…</translation>
        </message>
        <message>
            <source>css_content</source>
            <translation>css_content</translation>
        </message>
        <message>
            <source>URL du logo</source>
            <translation>URL du logo</translation>
        </message>
        <message>
            <source>https://…</source>
            <translation>https://…</translation>
        </message>
        <message>
            <source>Contenu HTML</source>
            <translation>Contenu HTML</translation>
        </message>
        <message>
            <source>CSS</source>
            <translation>CSS</translation>
        </message>
        <message>
            <source>Aperçu &amp; impression</source>
            <translation>Aperçu &amp; impression</translation>
        </message>
        <message>
            <source>Impossible de charger le modèle</source>
            <translation>Impossible de charger le modèle</translation>
        </message>
        <message>
            <source>Merci pour votre confiance — Corvanta</source>
            <translation>Merci pour votre confiance — Corvanta</translation>
        </message>
        <message>
            <source> installés</source>
            <translation> installés</translation>
        </message>
        <message>
            <source> designs mis à jour</source>
            <translation> designs mis à jour</translation>
        </message>
        <message numerus="yes">
            <source>%n échec(s)</source>
            <translation>
                <numerusform>%n échecs</numerusform>
            </translation>
        </message>
        <message>
            <source>Bibliothèque déjà à jour</source>
            <translation>Bibliothèque déjà à jour</translation>
        </message>
        <message numerus="yes">
            <source>%n modèle(s) de la bibliothèque seront ajoutés.</source>
            <translation>
                <numerusform>%n modèles de la bibliothèque seront ajoutés.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n modèle(s) du même nom seront réécrits.</source>
            <translation>
                <numerusform>%n modèles du même nom seront réécrits.</numerusform>
            </translation>
        </message>
        <message>
            <source>Installer la bibliothèque ?</source>
            <translation>Installer la bibliothèque ?</translation>
        </message>
        <message>
            <source>Installer</source>
            <translation>Installer</translation>
        </message>
        <message>
            <source>Les modèles personnalisés restent installés, mais le défaut entreprise est retiré. Factures, PDF A4 et tickets thermiques utilisent à nouveau le reçu Corvanta système.</source>
            <translation>Les modèles personnalisés restent installés, mais le défaut entreprise est retiré. Factures, PDF A4 et tickets thermiques utilisent à nouveau le reçu Corvanta système.</translation>
        </message>
        <message>
            <source>Revenir au modèle système ?</source>
            <translation>Revenir au modèle système ?</translation>
        </message>
        <message>
            <source>Rétablir le système</source>
            <translation>Rétablir le système</translation>
        </message>
        <message>
            <source>Modèle système rétabli</source>
            <translation>Modèle système rétabli</translation>
        </message>
        <message>
            <source>Aperçu thermique</source>
            <translation>Aperçu thermique</translation>
        </message>
        <message>
            <source>Aperçu A4</source>
            <translation>Aperçu A4</translation>
        </message>
        <message>
            <source>Revenir au modèle système</source>
            <translation>Revenir au modèle système</translation>
        </message>
        <message>
            <source>Utiliser partout (défaut)</source>
            <translation>Utiliser partout (défaut)</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Modèle appliqué partout (A4 + thermique)</source>
            <translation>Modèle appliqué partout (A4 + thermique)</translation>
        </message>
        <message>
            <source>Supprimer ce modèle ?</source>
            <translation>Supprimer ce modèle ?</translation>
        </message>
        <message>
            <source>Cette action est irréversible.</source>
            <translation>Cette action est irréversible.</translation>
        </message>
        <message>
            <source>Modèle supprimé</source>
            <translation>Modèle supprimé</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Par défaut</translation>
        </message>
        <message>
            <source>Plus</source>
            <translation>Plus</translation>
        </message>
        <message>
            <source>Utiliser partout</source>
            <translation>Utiliser partout</translation>
        </message>
        <message>
            <source>Modèles facture</source>
            <translation>Modèles facture</translation>
        </message>
        <message>
            <source>Défaut = A4 + thermique partout · sinon modèle système Corvanta</source>
            <translation>Défaut = A4 + thermique partout · sinon modèle système Corvanta</translation>
        </message>
        <message>
            <source>Choisir un design</source>
            <translation>Choisir un design</translation>
        </message>
        <message>
            <source>Aucun modèle — installez la galerie (</source>
            <translation>Aucun modèle — installez la galerie (</translation>
        </message>
        <message>
            <source>) ou créez le vôtre</source>
            <translation>) ou créez le vôtre</translation>
        </message>
        <message>
            <source>Installer les </source>
            <translation>Installer les </translation>
        </message>
        <message>
            <source> modèles</source>
            <translation> modèles</translation>
        </message>
        <message>
            <source>Modèles</source>
            <translation>Modèles</translation>
        </message>
        <message>
            <source>Galerie</source>
            <translation>Galerie</translation>
        </message>
        <message>
            <source>Modèle système</source>
            <translation>Modèle système</translation>
        </message>
        <message>
            <source>Créer from scratch</source>
            <translation>Créer from scratch</translation>
        </message>
    </context>
    <context>
        <name>InvoicesFiltersSheet</name>
        <message>
            <source>Affinez vos documents</source>
            <translation>Belgelerinizi hassaslaştırın</translation>
        </message>
        <message>
            <source>1 filtre actif</source>
            <translation>1 etkin filtre</translation>
        </message>
        <message>
            <source>%1 filtres actifs</source>
            <translation>%1 etkin filtre</translation>
        </message>
        <message>
            <source>Filtres facturation</source>
            <translation>Faturalandırma filtreleri</translation>
        </message>
        <message>
            <source>Statut document</source>
            <translation>Belge durumu</translation>
        </message>
        <message>
            <source>Statut paiement</source>
            <translation>Ödeme durumu</translation>
        </message>
        <message>
            <source>Tous les clients</source>
            <translation>Tüm müşteriler</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Müşteri</translation>
        </message>
        <message>
            <source>Choisir un client</source>
            <translation>Bir müşteri seçin</translation>
        </message>
        <message>
            <source>Client #</source>
            <translation>Müşteri #</translation>
        </message>
        <message>
            <source>Date début</source>
            <translation>Başlangıç tarihi</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Bitiş tarihi</translation>
        </message>
        <message>
            <source>Total min</source>
            <translation>Minimum toplam</translation>
        </message>
        <message>
            <source>Total max</source>
            <translation>Maksimum toplam</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Sıfırla</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Uygula</translation>
        </message>
    </context>
    <context>
        <name>InvoicesLabels</name>
        <message>
            <source>Tous types</source>
            <translation>Tüm türler</translation>
        </message>
        <message>
            <source>Facture</source>
            <translation>Fatura</translation>
        </message>
        <message>
            <source>Devis</source>
            <translation>Teklif</translation>
        </message>
        <message>
            <source>Bon de livraison</source>
            <translation>Teslimat notu</translation>
        </message>
        <message>
            <source>Avoir</source>
            <translation>Kredi notu</translation>
        </message>
        <message>
            <source>Récurrent</source>
            <translation>Tekrarlanan</translation>
        </message>
        <message>
            <source>Tous statuts</source>
            <translation>Tüm durumlar</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Taslak</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Gönderildi</translation>
        </message>
        <message>
            <source>Vu</source>
            <translation>Görüntülendi</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Ödendi</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Kısmi</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>Vadesi geçmiş</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>İptal edildi</translation>
        </message>
        <message>
            <source>Tous paiements</source>
            <translation>Tüm ödemeler</translation>
        </message>
        <message>
            <source>Impayé</source>
            <translation>Ödenmemiş</translation>
        </message>
        <message>
            <source>Aucune</source>
            <translation>Yok</translation>
        </message>
        <message>
            <source>Quotidien</source>
            <translation>Günlük</translation>
        </message>
        <message>
            <source>Hebdomadaire</source>
            <translation>Haftalık</translation>
        </message>
        <message>
            <source>Mensuel</source>
            <translation>Aylık</translation>
        </message>
        <message>
            <source>Annuel</source>
            <translation>Yıllık</translation>
        </message>
        <message>
            <source>Client —</source>
            <translation>Müşteri —</translation>
        </message>
    </context>
    <context>
        <name>InvoicesScreen</name>
        <message>
            <source>Impossible de charger la facturation.</source>
            <translation>Faturalandırma yüklenemiyor.</translation>
        </message>
        <message>
            <source>Total CA</source>
            <translation>Toplam gelir</translation>
        </message>
        <message>
            <source>Panier moyen</source>
            <translation>Ortalama sepet</translation>
        </message>
        <message>
            <source>Facture</source>
            <translation>Fatura</translation>
        </message>
        <message>
            <source>Devis / Avoirs</source>
            <translation>Teklifler / Alacak dekontları</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>Vadesi geçmiş</translation>
        </message>
        <message>
            <source>Client: </source>
            <translation>Müşteri: </translation>
        </message>
        <message>
            <source>1 vente disponible</source>
            <translation>1 satış mevcut</translation>
        </message>
        <message>
            <source>%1 ventes disponibles</source>
            <translation>%1 satış mevcut</translation>
        </message>
        <message>
            <source>Générer (%1)</source>
            <translation>Oluştur (%1)</translation>
        </message>
        <message>
            <source>Sélectionnez au moins une vente</source>
            <translation>En az bir satış seçin</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Facture(s) générée(s)</source>
            <translation>Faturalar oluşturuldu</translation>
        </message>
        <message>
            <source>Générer depuis ventes POS</source>
            <translation>POS satışlarından oluştur</translation>
        </message>
        <message>
            <source>Facturation</source>
            <translation>Faturalama</translation>
        </message>
        <message>
            <source>Factures, devis, avoirs et paiements.</source>
            <translation>Faturalar, teklifler, kredi notları ve ödemeler.</translation>
        </message>
        <message>
            <source>N° facture, devis…</source>
            <translation>Fatura no., teklif…</translation>
        </message>
        <message>
            <source>Documents</source>
            <translation>Belgeler</translation>
        </message>
        <message>
            <source>Aucun document trouvé</source>
            <translation>Hiçbir belge bulunamadı</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Yeni</translation>
        </message>
    </context>
    <context>
        <name>IpWhitelistScreen</name>
        <message>
            <source>Nouvelle IP</source>
            <translation>Yeni IP</translation>
        </message>
        <message>
            <source>Autoriser une adresse réseau</source>
            <translation>Bir ağ adresine izin ver</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ekle</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Adresse IP *</source>
            <translation>IP adresi *</translation>
        </message>
        <message>
            <source>192.168.1.10</source>
            <translation>192.168.1.10</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Açıklama</translation>
        </message>
        <message>
            <source>Liste blanche IP</source>
            <translation>IP izin listesi</translation>
        </message>
        <message>
            <source>Restreindre l'accès par adresse</source>
            <translation>Erişimi adrese göre kısıtla</translation>
        </message>
        <message>
            <source>Aucune IP autorisée</source>
            <translation>İzin verilen IP yok</translation>
        </message>
        <message>
            <source>Ajouter une IP</source>
            <translation>IP ekle</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Actives</source>
            <translation>Etkin</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Devre dışı bırak</translation>
        </message>
        <message>
            <source>Les connexions depuis %1 ne seront plus autorisées.</source>
            <translation>%1 adresinden gelen bağlantılara artık izin verilmeyecek.</translation>
        </message>
        <message>
            <source>Supprimer cette adresse ?</source>
            <translation>Bu adres silinsin mi?</translation>
        </message>
        <message>
            <source>Supprimé</source>
            <translation>Silindi</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Activer</source>
            <translation>Etkinleştir</translation>
        </message>
    </context>
    <context>
        <name>JournalDetailScreen</name>
        <message>
            <source>Écriture</source>
            <translation>Kayıt</translation>
        </message>
        <message>
            <source>Écriture introuvable</source>
            <translation>Kayıt bulunamadı</translation>
        </message>
        <message>
            <source>Débit </source>
            <translation>Borç </translation>
        </message>
        <message>
            <source> • Crédit </source>
            <translation> • Alacak </translation>
        </message>
        <message>
            <source>Saisi par</source>
            <translation>Giren</translation>
        </message>
        <message>
            <source>Référence</source>
            <translation>Referans</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Lignes (%1)</source>
            <translation>Satırlar (%1)</translation>
        </message>
    </context>
    <context>
        <name>JournalEntryFormSheet</name>
        <message>
            <source>Nouvelle écriture</source>
            <translation>Yeni kayıt</translation>
        </message>
        <message>
            <source>Enregistrer l'écriture</source>
            <translation>Kaydı kaydet</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Date *</source>
            <translation>Tarih *</translation>
        </message>
        <message>
            <source>Date requise</source>
            <translation>Tarih gerekli</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>Yevmiye</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Açıklama</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Tutar *</translation>
        </message>
        <message>
            <source>Compte débit *</source>
            <translation>Borç hesabı *</translation>
        </message>
        <message>
            <source>Compte crédit *</source>
            <translation>Alacak hesabı *</translation>
        </message>
        <message>
            <source>Ajouter une ligne</source>
            <translation>Satır ekle</translation>
        </message>
        <message>
            <source>Débit</source>
            <translation>Borç</translation>
        </message>
        <message>
            <source>Crédit</source>
            <translation>Alacak</translation>
        </message>
        <message>
            <source>Mode multi-lignes</source>
            <translation>Çok satırlı mod</translation>
        </message>
        <message>
            <source>Initialiser 2 lignes</source>
            <translation>2 satırla başlat</translation>
        </message>
        <message>
            <source>Ligne %1</source>
            <translation>Satır %1</translation>
        </message>
    </context>
    <context>
        <name>JournalEntryLines</name>
        <message>
            <source>Montant et comptes requis (min. 2 lignes équilibrées)</source>
            <translation>Tutar ve hesaplar gerekli (en az 2 dengeli satır)</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Geçersiz tutar</translation>
        </message>
        <message>
            <source>Chaque ligne porte un seul montant, au débit ou au crédit</source>
            <translation>Her satırda tek bir tutar olur, borç ya da alacak</translation>
        </message>
        <message>
            <source>Écriture déséquilibrée : le total des débits doit égaler celui des crédits</source>
            <translation>Dengesiz kayıt: borç toplamı alacak toplamına eşit olmalı</translation>
        </message>
    </context>
    <context>
        <name>LabelBatchesScreen</name>
        <message>
            <source>Planches d’étiquettes</source>
            <translation>Etiket planşları</translation>
        </message>
        <message>
            <source>Échec impression / PDF</source>
            <translation>Yazdırma / PDF hatası</translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Fiyat</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barkod</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR kod</translation>
        </message>
        <message>
            <source>Gondole</source>
            <translation>Raf</translation>
        </message>
        <message>
            <source>%1 étiquettes</source>
            <translation>%1 etiket</translation>
        </message>
        <message>
            <source>Rechercher une planche…</source>
            <translation>Planş ara…</translation>
        </message>
        <message>
            <source>Aucune planche d’étiquettes</source>
            <translation>Etiket planşı yok</translation>
        </message>
        <message>
            <source>Générez des grilles A4 prix, codes-barres ou QR</source>
            <translation>Fiyat, barkod veya QR için A4 ızgara oluşturun</translation>
        </message>
        <message>
            <source>Étiquettes</source>
            <translation>Etiketler</translation>
        </message>
        <message>
            <source>Nouvelle planche</source>
            <translation>Yeni planş</translation>
        </message>
        <message>
            <source>Planches</source>
            <translation>Planşlar</translation>
        </message>
        <message>
            <source>PDF prêts</source>
            <translation>PDF hazır</translation>
        </message>
        <message>
            <source>Imprimer</source>
            <translation>Yazdır</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Paylaş</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Yazdırma başladı</translation>
        </message>
        <message>
            <source>Partage ou enregistrement ouvert</source>
            <translation>Paylaşım veya kaydetme penceresi açıldı</translation>
        </message>
        <message>
            <source>Type d’étiquette</source>
            <translation>Etiket tipi</translation>
        </message>
        <message>
            <source>Mise en page</source>
            <translation>Düzen</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Ürün ara…</translation>
        </message>
        <message>
            <source>Générer le PDF</source>
            <translation>PDF oluştur</translation>
        </message>
        <message>
            <source>Sélection (%1)</source>
            <translation>Seçilen (%1)</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
    </context>
    <context>
        <name>ListScreen</name>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Impossible de charger la liste.</source>
            <translation>Liste yüklenemiyor.</translation>
        </message>
        <message>
            <source>Actualiser (F5)</source>
            <translation>Yenile (F5)</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtreler</translation>
        </message>
    </context>
    <context>
        <name>LoadState</name>
        <message>
            <source>Impossible de charger cet élément.</source>
            <translation>Bu kayıt yüklenemiyor.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
    </context>
    <context>
        <name>LocaleDropdown</name>
        <message>
            <source>Langue</source>
            <translation>Dil</translation>
        </message>
    </context>
    <context>
        <name>LogisticsLabels</name>
        <message>
            <source>Brouillon</source>
            <translation>Taslak</translation>
        </message>
        <message>
            <source>Vérifié</source>
            <translation>Doğrulandı</translation>
        </message>
        <message>
            <source>Écart</source>
            <translation>Tutarsızlık</translation>
        </message>
        <message>
            <source>Validé</source>
            <translation>Doğrulandı</translation>
        </message>
        <message>
            <source>À faire</source>
            <translation>Bekliyor</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>Devam ediyor</translation>
        </message>
        <message>
            <source>Terminée</source>
            <translation>Tamamlandı</translation>
        </message>
        <message>
            <source>Annulée</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Clôturé</source>
            <translation>Kapalı</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>İptal edildi</translation>
        </message>
        <message>
            <source>Inventaire tournant</source>
            <translation>Döngü sayısı</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Tam envanter</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>En transit</source>
            <translation>Transit halinde</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Alındı</translation>
        </message>
    </context>
    <context>
        <name>LoyaltyScreen</name>
        <message>
            <source>Fidélité</source>
            <translation>Sadakat</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Programme de points clients</source>
            <translation>Müşteri puan programı</translation>
        </message>
        <message>
            <source>Nom du programme</source>
            <translation>Program adı</translation>
        </message>
        <message>
            <source>Points / unité monétaire</source>
            <translation>Para birimi başına puan</translation>
        </message>
        <message>
            <source>Valeur d'un point (€)</source>
            <translation>Bir puanın değeri (€)</translation>
        </message>
        <message>
            <source>Mouvements récents</source>
            <translation>Son hareketler</translation>
        </message>
        <message>
            <source>Aucun mouvement de points</source>
            <translation>Puan hareketi yok</translation>
        </message>
        <message>
            <source>Saisissez des nombres supérieurs à 0</source>
            <translation>0'dan büyük sayılar girin</translation>
        </message>
        <message>
            <source>Programme fidélité</source>
            <translation>Sadakat programı</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
    </context>
    <context>
        <name>NotificationRouting</name>
        <message>
            <source>Voir le produit</source>
            <translation>Ürünü gör</translation>
        </message>
        <message>
            <source>Voir la facture</source>
            <translation>Faturayı gör</translation>
        </message>
        <message>
            <source>Voir le ticket</source>
            <translation>Bileti gör</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Borçlar</translation>
        </message>
        <message>
            <source>Voir l'aide</source>
            <translation>Yardımı gör</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Adet</translation>
        </message>
        <message>
            <source>Lot</source>
            <translation>Parti</translation>
        </message>
        <message>
            <source>Exp.</source>
            <translation>SKT</translation>
        </message>
        <message>
            <source>N°</source>
            <translation>No</translation>
        </message>
    </context>
    <context>
        <name>NotificationsScreen</name>
        <message>
            <source>Notification</source>
            <translation>Bildirim</translation>
        </message>
        <message>
            <source>Non lues</source>
            <translation>Okunmamış</translation>
        </message>
        <message>
            <source>Total affiché</source>
            <translation>Gösterilen toplam</translation>
        </message>
        <message>
            <source>Lu / non lu</source>
            <translation>Oku / okunmamış</translation>
        </message>
        <message>
            <source>Par type</source>
            <translation>Türe göre</translation>
        </message>
        <message>
            <source>1 message</source>
            <translation>1 mesajı</translation>
        </message>
        <message>
            <source> messages</source>
            <translation> mesaj</translation>
        </message>
        <message>
            <source>Il y a %1 min</source>
            <translation>%1 dakika önce</translation>
        </message>
        <message>
            <source>Il y a %1 h</source>
            <translation>%1 saat önce</translation>
        </message>
        <message>
            <source>Il y a %1 j</source>
            <translation>%1 gün önce</translation>
        </message>
        <message>
            <source>fr_FR</source>
            <translation>tr_TR</translation>
        </message>
        <message>
            <source>Notifications</source>
            <translation>Bildirimler</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Lues</source>
            <translation>Oku</translation>
        </message>
        <message>
            <source>Aucune notification</source>
            <translation>Bildirim yok</translation>
        </message>
        <message>
            <source>Les messages de la plateforme et les alertes apparaîtront ici.</source>
            <translation>Platform mesajları ve uyarıları burada görünecektir.</translation>
        </message>
        <message>
            <source>Impossible de charger</source>
            <translation>Yüklenemiyor</translation>
        </message>
        <message>
            <source>Messages</source>
            <translation>Mesajlar</translation>
        </message>
        <message>
            <source>Non lue</source>
            <translation>Okunmamış</translation>
        </message>
        <message>
            <source>Tout lu</source>
            <translation>Tümünü okundu olarak işaretle</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
    </context>
    <context>
        <name>NumberFormat</name>
        <message>
            <source>%1 o</source>
            <translation>%1 B</translation>
        </message>
        <message>
            <source>%1 Ko</source>
            <translation>%1 KB</translation>
        </message>
        <message>
            <source>%1 Mo</source>
            <translation>%1 MB</translation>
        </message>
    </context>
    <context>
        <name>OtpCodeDialog</name>
        <message>
            <source>Code à usage unique · %1 min</source>
            <translation>Tek kullanımlık kod · %1 dk</translation>
        </message>
        <message>
            <source>Vérification en cours…</source>
            <translation>Doğrulanıyor…</translation>
        </message>
        <message>
            <source>Renvoyer</source>
            <translation>Yeniden gönder</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
    </context>
    <context>
        <name>PartnersCarousel</name>
        <message>
            <source>Écosystème partenaire</source>
            <translation>İş ortağı ekosistemi</translation>
        </message>
        <message>
            <source>Glissez</source>
            <translation>Kaydır</translation>
        </message>
        <message>
            <source>Pharmacie</source>
            <translation>Eczane</translation>
        </message>
        <message>
            <source>Boulangerie</source>
            <translation>Fırın</translation>
        </message>
        <message>
            <source>Supérette</source>
            <translation>Market</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Moda</translation>
        </message>
        <message>
            <source>Opticien</source>
            <translation>Optik</translation>
        </message>
        <message>
            <source>Café</source>
            <translation>Kafe</translation>
        </message>
        <message>
            <source>High-tech</source>
            <translation>Elektronik</translation>
        </message>
        <message>
            <source>Fleuriste</source>
            <translation>Çiçekçi</translation>
        </message>
        <message>
            <source>Grossiste</source>
            <translation>Toptancı</translation>
        </message>
        <message>
            <source>Beauté</source>
            <translation>Güzellik</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir %1</source>
            <translation>%1 açılamıyor</translation>
        </message>
    </context>
    <context>
        <name>PdfPages</name>
        <message>
            <source>L'aperçu PDF n'est pas disponible sur cet appareil.</source>
            <translation>PDF önizlemesi bu cihazda kullanılamıyor.</translation>
        </message>
    </context>
    <context>
        <name>PlatformSections</name>
        <message>
            <source>Paramètres plateforme</source>
            <translation>Platform ayarları</translation>
        </message>
    </context>
    <context>
        <name>PlatformSettingsScreen</name>
        <message>
            <source>Email / SMTP</source>
            <translation>E-posta / SMTP</translation>
        </message>
        <message>
            <source>Serveur, expéditeur, test d'envoi</source>
            <translation>Sunucu, gönderen, test gönderimi</translation>
        </message>
        <message>
            <source>Branding</source>
            <translation>Marka</translation>
        </message>
        <message>
            <source>Nom, logo, couleurs, support</source>
            <translation>Ad, logo, renkler, destek</translation>
        </message>
        <message>
            <source>Intégrations</source>
            <translation>Entegrasyonlar</translation>
        </message>
        <message>
            <source>Stripe, analytics, webhooks</source>
            <translation>Stripe, analytics, webhooks</translation>
        </message>
        <message>
            <source>Général</source>
            <translation>Genel</translation>
        </message>
        <message>
            <source>URL publique, paramètres globaux</source>
            <translation>Genel URL, global ayarlar</translation>
        </message>
        <message>
            <source>Catalogue des paramètres</source>
            <translation>Ayar kataloğu</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Ayarlar</translation>
        </message>
        <message>
            <source>SMTP, branding, intégrations et préférences</source>
            <translation>SMTP, marka, entegrasyonlar ve tercihler</translation>
        </message>
        <message>
            <source>Configuration globale Corvanta depuis platform_config. Les variables .env priment en production.</source>
            <translation>platform_config üzerinden global Corvanta yapılandırması. Üretimde .env değişkenleri önceliklidir.</translation>
        </message>
        <message>
            <source>Clés</source>
            <translation>Anahtar</translation>
        </message>
        <message>
            <source>.env</source>
            <translation>.env</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Brand.</source>
            <translation>Marka</translation>
        </message>
        <message>
            <source>Préférences</source>
            <translation>Tercihler</translation>
        </message>
        <message>
            <source>Langue de l'interface</source>
            <translation>Arayüz dili</translation>
        </message>
        <message>
            <source>Sécurité du compte</source>
            <translation>Hesap güvenliği</translation>
        </message>
        <message>
            <source>Modifier le mot de passe</source>
            <translation>Şifreyi değiştir</translation>
        </message>
        <message>
            <source>Mon profil</source>
            <translation>Profilim</translation>
        </message>
        <message>
            <source>Configuration plateforme</source>
            <translation>Platform yapılandırması</translation>
        </message>
        <message>
            <source> clés</source>
            <translation> anahtar</translation>
        </message>
        <message>
            <source>Catalogue complet</source>
            <translation>Tam katalog</translation>
        </message>
        <message>
            <source>Liste, recherche, création et suppression</source>
            <translation>Liste, arama, oluşturma ve silme</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Sistem</translation>
        </message>
        <message>
            <source>Devises &amp; pays</source>
            <translation>Para birimleri &amp; ülkeler</translation>
        </message>
        <message>
            <source>Référentiels monétaires</source>
            <translation>Para referansları</translation>
        </message>
        <message>
            <source>Stockage &amp; quotas</source>
            <translation>Depolama &amp; kotalar</translation>
        </message>
        <message>
            <source>Fichiers SaaS par entreprise</source>
            <translation>Şirket başına SaaS dosyaları</translation>
        </message>
        <message>
            <source>Équipe propriétaire</source>
            <translation>Sahip ekibi</translation>
        </message>
        <message>
            <source>Comptes super admin &amp; support</source>
            <translation>Super admin &amp; destek hesapları</translation>
        </message>
        <message>
            <source>Nouveau paramètre</source>
            <translation>Yeni ayar</translation>
        </message>
        <message>
            <source>Clé personnalisée platform_config</source>
            <translation>Özel platform_config anahtarı</translation>
        </message>
        <message>
            <source>Langue enregistrée</source>
            <translation>Dil kaydedildi</translation>
        </message>
        <message>
            <source>Mot de passe modifié</source>
            <translation>Şifre güncellendi</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Ayarlar kaydedildi</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
    </context>
    <context>
        <name>PortalLoginScreen</name>
        <message>
            <source>Espace client</source>
            <translation>Müşteri portalı</translation>
        </message>
        <message>
            <source>Connectez-vous pour suivre vos commandes</source>
            <translation>Siparişlerinizi takip etmek için giriş yapın</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Mot de passe portail</source>
            <translation>Portal şifresi</translation>
        </message>
        <message>
            <source>Se connecter</source>
            <translation>Giriş yap</translation>
        </message>
        <message>
            <source>E-mail et mot de passe requis</source>
            <translation>E-posta ve şifre gerekli</translation>
        </message>
        <message>
            <source>Connexion portail impossible</source>
            <translation>Portal girişi başarısız</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Yenile</translation>
        </message>
        <message>
            <source>Quitter</source>
            <translation>Çıkış yap</translation>
        </message>
        <message>
            <source>Mon espace</source>
            <translation>Alanım</translation>
        </message>
        <message>
            <source>Vos commandes click &amp; collect</source>
            <translation>Click &amp; collect siparişleriniz</translation>
        </message>
        <message>
            <source>Commandes</source>
            <translation>Siparişler</translation>
        </message>
        <message>
            <source>Points</source>
            <translation>Puan</translation>
        </message>
        <message>
            <source>Mes commandes</source>
            <translation>Siparişlerim</translation>
        </message>
        <message>
            <source>Aucune commande pour le moment</source>
            <translation>Henüz sipariş yok</translation>
        </message>
        <message>
            <source>Commande introuvable</source>
            <translation>Sipariş bulunamadı</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Kalemler</translation>
        </message>
    </context>
    <context>
        <name>PosBatchScanScreen</name>
        <message>
            <source>Code-barres</source>
            <translation>Barkod</translation>
        </message>
        <message>
            <source>Ajout automatique au panier pendant le scan</source>
            <translation>Tarama sırasında sepete otomatik eklenir</translation>
        </message>
        <message>
            <source>Code-barres, SKU ou référence, puis Entrée</source>
            <translation>Barkod, SKU veya referans, ardından Enter</translation>
        </message>
        <message>
            <source>Produits scannés</source>
            <translation>Taranan ürünler</translation>
        </message>
        <message>
            <source>Terminer</source>
            <translation>Bitir</translation>
        </message>
        <message>
            <source>Code inconnu : </source>
            <translation>Bilinmeyen kod: </translation>
        </message>
        <message>
            <source>Produit introuvable</source>
            <translation>Ürün bulunamadı</translation>
        </message>
        <message>
            <source>Produit rappelé — vente interdite</source>
            <translation>Ürün geri çağrıldı — satışa izin verilmiyor</translation>
        </message>
        <message>
            <source>Choisir une variante</source>
            <translation>Bir varyant seçin</translation>
        </message>
        <message>
            <source>Variante</source>
            <translation>Varyant</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Aucun scan pour l'instant</source>
            <translation>Henüz tarama yok</translation>
        </message>
        <message>
            <source>Placez un code dans le cadre ci-dessus</source>
            <translation>Bir kodu yukarıdaki çerçeveye yerleştirin</translation>
        </message>
        <message>
            <source>articles</source>
            <translation>ürün</translation>
        </message>
        <message>
            <source>article</source>
            <translation>ürün</translation>
        </message>
    </context>
    <context>
        <name>PosCart</name>
        <message>
            <source>Article</source>
            <translation>Ürün</translation>
        </message>
    </context>
    <context>
        <name>PosCheckout</name>
        <message>
            <source>Une remise en pourcentage va de 0 à 100 %</source>
            <translation>Yüzde indirim 0 ile 100 arasında olmalıdır</translation>
        </message>
        <message>
            <source>Remise plafonnée au sous-total : %1</source>
            <translation>İndirim ara toplamla sınırlandı: %1</translation>
        </message>
        <message>
            <source>Remise appliquée : %1</source>
            <translation>Uygulanan indirim: %1</translation>
        </message>
        <message>
            <source>La remise du panier n'est pas valide : un pourcentage va de 0 à 100, un montant ne dépasse pas le sous-total.</source>
            <translation>Sepet indirimi geçerli değil: yüzde 0 ile 100 arasında olur, tutar ara toplamı aşmaz.</translation>
        </message>
        <message>
            <source>Une quantité du panier n'est pas valide.</source>
            <translation>Sepetteki bir miktar geçerli değil.</translation>
        </message>
        <message>
            <source>Un prix du panier n'est pas valide.</source>
            <translation>Sepetteki bir fiyat geçerli değil.</translation>
        </message>
        <message>
            <source>Une remise de ligne du panier n'est pas valide.</source>
            <translation>Sepetteki bir satır indirimi geçerli değil.</translation>
        </message>
        <message>
            <source>Le montant payé n'est pas valide.</source>
            <translation>Ödenen tutar geçerli değil.</translation>
        </message>
        <message>
            <source>Les points fidélité saisis ne sont pas valides.</source>
            <translation>Kullanılacak sadakat puanları geçerli değil.</translation>
        </message>
        <message>
            <source>Une valeur de la vente n'est pas valide.</source>
            <translation>Satışın bir değeri geçerli değil.</translation>
        </message>
    </context>
    <context>
        <name>PosPaymentSheet</name>
        <message>
            <source>Espèces</source>
            <translation>Nakit</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Kart</translation>
        </message>
        <message>
            <source>Mobile Money</source>
            <translation>Mobile Money</translation>
        </message>
        <message>
            <source>Orange Money</source>
            <translation>Orange Money</translation>
        </message>
        <message>
            <source>Virement</source>
            <translation>Banka havalesi</translation>
        </message>
        <message>
            <source>Indiquez le montant de cette tranche ou utilisez « Crédit total »</source>
            <translation>Bu taksitin tutarını girin ya da “Tamamı veresiye”yi seçin</translation>
        </message>
        <message>
            <source>Indiquez un montant positif pour chaque mode de paiement</source>
            <translation>Her ödeme yöntemi için pozitif bir tutar girin</translation>
        </message>
        <message>
            <source>Montant insuffisant — sélectionnez un client pour un paiement échelonné</source>
            <translation>Tutar yetersiz — taksitli ödeme için bir müşteri seçin</translation>
        </message>
        <message>
            <source>Total vente</source>
            <translation>Satış toplamı</translation>
        </message>
        <message>
            <source>Payé (cette tranche)</source>
            <translation>Ödenen (bu taksit)</translation>
        </message>
        <message>
            <source>Reste en dette client</source>
            <translation>Kalan müşteri borcu</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Kalan tutar</translation>
        </message>
        <message>
            <source>Statut : paiement partiel — le reste sera enregistré en dette</source>
            <translation>Durum: kısmi ödeme — kalan tutar borç olarak kaydedilecek</translation>
        </message>
        <message>
            <source>Encaissement</source>
            <translation>Tahsilat</translation>
        </message>
        <message>
            <source>Choisissez le mode de paiement</source>
            <translation>Ödeme yöntemini seçin</translation>
        </message>
        <message>
            <source>Total à payer</source>
            <translation>Ödenecek toplam</translation>
        </message>
        <message>
            <source>enregistré</source>
            <translation>kayıtlı</translation>
        </message>
        <message>
            <source>Client : </source>
            <translation>Müşteri: </translation>
        </message>
        <message>
            <source> — paiement échelonné possible</source>
            <translation> — taksitli ödeme yapılabilir</translation>
        </message>
        <message>
            <source>Mode de paiement</source>
            <translation>Ödeme yöntemi</translation>
        </message>
        <message>
            <source>Paiement mixte</source>
            <translation>Bölünmüş ödeme</translation>
        </message>
        <message>
            <source>Montant de cette tranche</source>
            <translation>Bu taksitin tutarı</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Arrondir</source>
            <translation>Yuvarla</translation>
        </message>
        <message>
            <source>2e mode de paiement</source>
            <translation>2. ödeme yöntemi</translation>
        </message>
        <message>
            <source>Monnaie à rendre</source>
            <translation>Verilecek para üstü</translation>
        </message>
        <message>
            <source>Référence transaction (optionnel)</source>
            <translation>İşlem referansı (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Crédit total (0 payé — dette complète)</source>
            <translation>Tamamı veresiye (0 ödendi — tutarın tamamı borç)</translation>
        </message>
        <message>
            <source>Montant (</source>
            <translation>Tutar (</translation>
        </message>
        <message>
            <source>Montant payé maintenant</source>
            <translation>Şimdi ödenen tutar</translation>
        </message>
        <message>
            <source>Montant reçu</source>
            <translation>Alınan tutar</translation>
        </message>
        <message>
            <source>Valider la tranche (</source>
            <translation>Taksiti onayla (</translation>
        </message>
        <message>
            <source>Valider le paiement</source>
            <translation>Ödemeyi onayla</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Çek</translation>
        </message>
        <message>
            <source>Ex. espèces + carte sur la même vente</source>
            <translation>Örn. aynı satışta nakit + kart</translation>
        </message>
        <message>
            <source>Les deux montants doivent totaliser %1</source>
            <translation>İki tutarın toplamı %1 olmalıdır</translation>
        </message>
        <message>
            <source>Remise enregistrée : %1</source>
            <translation>Kaydedilen indirim: %1</translation>
        </message>
        <message>
            <source>Client : %1</source>
            <translation>Müşteri: %1</translation>
        </message>
    </context>
    <context>
        <name>PosProductGrid</name>
        <message>
            <source>Péremption</source>
            <translation>Son kullanma tarihi</translation>
        </message>
        <message>
            <source>Périmé</source>
            <translation>Süresi dolmuş</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>%1 en stock · reste %2</source>
            <translation>%1 stokta · %2 kaldı</translation>
        </message>
        <message>
            <source>DLC J%1</source>
            <translation>SKT %1 gün</translation>
        </message>
        <message>
            <source>%1 dispo</source>
            <translation>%1 mevcut</translation>
        </message>
    </context>
    <context>
        <name>PosQuantitySheet</name>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Quantité à vendre</source>
            <translation>Satılacak miktar</translation>
        </message>
        <message>
            <source>Quantité (</source>
            <translation>Miktar (</translation>
        </message>
        <message>
            <source>Ex. 1,250</source>
            <translation>Örn. 1,250</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ekle</translation>
        </message>
        <message>
            <source>Saisissez une quantité supérieure à 0, ex. 1,250</source>
            <translation>0'dan büyük bir miktar girin, örn. 1,250</translation>
        </message>
    </context>
    <context>
        <name>PosQuickCustomerSheet</name>
        <message>
            <source>Client #</source>
            <translation>Müşteri #</translation>
        </message>
        <message>
            <source> ajouté au panier</source>
            <translation> sepete eklendi</translation>
        </message>
        <message>
            <source>Nouveau client</source>
            <translation>Yeni müşteri</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Oluştur</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Prénom et nom requis</source>
            <translation>Ad ve soyadı gerekli</translation>
        </message>
        <message>
            <source>Prénom</source>
            <translation>Ad</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Soyadı</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Plafond crédit</source>
            <translation>Kredi limiti</translation>
        </message>
        <message>
            <source>Erreur création client</source>
            <translation>Müşteri oluşturulamadı</translation>
        </message>
        <message>
            <source>Aucun client</source>
            <translation>Müşteri yok</translation>
        </message>
        <message>
            <source>Client (crédit)</source>
            <translation>Müşteri (veresiye)</translation>
        </message>
        <message>
            <source>Client sélectionné pour ce panier</source>
            <translation>Bu sepet için seçilen müşteri</translation>
        </message>
    </context>
    <context>
        <name>PosRegisterSheets</name>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Indiquez le fonds de caisse initial (espèces) pour ce shift.</source>
            <translation>Bu vardiya için kasadaki açılış nakdini girin.</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Fonds d'ouverture</source>
            <translation>Açılış nakdi</translation>
        </message>
        <message>
            <source>Démarrez votre shift de vente</source>
            <translation>Satış vardiyanızı başlatın</translation>
        </message>
        <message>
            <source>Encaissements espèces (net)</source>
            <translation>Nakit tahsilat (net)</translation>
        </message>
        <message>
            <source>après monnaie rendue</source>
            <translation>verilen para üstü düşülmüş</translation>
        </message>
        <message>
            <source>CA du shift (tous paiements)</source>
            <translation>Vardiya cirosu (tüm ödemeler)</translation>
        </message>
        <message>
            <source> vente</source>
            <translation> satış</translation>
        </message>
        <message>
            <source> ventes</source>
            <translation> satış</translation>
        </message>
        <message>
            <source>Espèces attendues en caisse</source>
            <translation>Kasada beklenen nakit</translation>
        </message>
        <message>
            <source>Montant compté en caisse</source>
            <translation>Kasada sayılan nakit</translation>
        </message>
        <message>
            <source>Écart de caisse</source>
            <translation>Kasa farkı</translation>
        </message>
        <message>
            <source>Écart expliqué, remarques…</source>
            <translation>Farkın açıklaması, notlar…</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notlar (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Fermer la caisse</source>
            <translation>Kasayı kapat</translation>
        </message>
        <message>
            <source>Réconciliation du shift en cours</source>
            <translation>Süren vardiyanın kasa sayımı</translation>
        </message>
        <message>
            <source>Fermeture de caisse</source>
            <translation>Kasa kapanışı</translation>
        </message>
        <message>
            <source>Session invalide</source>
            <translation>Geçersiz oturum</translation>
        </message>
        <message>
            <source>Ouvrir la caisse</source>
            <translation>Kasayı aç</translation>
        </message>
        <message>
            <source>Ouverture de caisse</source>
            <translation>Kasa açılışı</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir la caisse. Réessayez.</source>
            <translation>Kasa açılamıyor. Tekrar deneyin.</translation>
        </message>
        <message>
            <source>Impossible de fermer la caisse. Réessayez.</source>
            <translation>Kasa kapatılamıyor. Tekrar deneyin.</translation>
        </message>
        <message>
            <source>Expliquez l'écart de caisse dans les notes avant de fermer.</source>
            <translation>Kapatmadan önce kasa farkını notlarda açıklayın.</translation>
        </message>
        <message>
            <source>Notes (expliquez l'écart)</source>
            <translation>Notlar (farkı açıklayın)</translation>
        </message>
        <message>
            <source>Remboursements espèces</source>
            <translation>Nakit iadeler</translation>
        </message>
    </context>
    <context>
        <name>PosSaleSuccessSheet</name>
        <message>
            <source>Ticket n° </source>
            <translation>Fiş no. </translation>
        </message>
        <message>
            <source>Chargement du ticket…</source>
            <translation>Fiş yükleniyor…</translation>
        </message>
        <message>
            <source>Impossible de charger le reçu.</source>
            <translation>Fiş yüklenemedi.</translation>
        </message>
        <message>
            <source>Vente enregistrée</source>
            <translation>Satış kaydedildi</translation>
        </message>
        <message>
            <source>Payé : </source>
            <translation>Ödenen: </translation>
        </message>
        <message>
            <source>Reste en dette : </source>
            <translation>Kalan borç: </translation>
        </message>
        <message>
            <source>Vente à crédit enregistrée</source>
            <translation>Veresiye satış kaydedildi</translation>
        </message>
        <message>
            <source>Paiement partiel enregistré</source>
            <translation>Kısmi ödeme kaydedildi</translation>
        </message>
        <message>
            <source>Monnaie rendue : </source>
            <translation>Verilen para üstü: </translation>
        </message>
        <message>
            <source>Imprimer le ticket</source>
            <translation>Fişi yazdır</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Paylaş</translation>
        </message>
        <message>
            <source>Voir en plein écran</source>
            <translation>Tam ekranda göster</translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Belge paylaşılamadı</translation>
        </message>
        <message>
            <source>Net en caisse : </source>
            <translation>Kasada net: </translation>
        </message>
        <message>
            <source>Nouvelle vente</source>
            <translation>Yeni satış</translation>
        </message>
    </context>
    <context>
        <name>PosScanHelper</name>
        <message>
            <source>Produit introuvable</source>
            <translation>Ürün bulunamadı</translation>
        </message>
        <message>
            <source>Produit rappelé — vente interdite</source>
            <translation>Ürün geri çağrıldı — satışa izin verilmiyor</translation>
        </message>
        <message>
            <source>Choisir une variante</source>
            <translation>Bir varyant seçin</translation>
        </message>
        <message>
            <source>Variante</source>
            <translation>Varyant</translation>
        </message>
    </context>
    <context>
        <name>PosScreen</name>
        <message>
            <source>Saisissez un nombre valide, ex. 12,50</source>
            <translation>Geçerli bir sayı girin, örn. 12,50</translation>
        </message>
        <message>
            <source>Options supplémentaires</source>
            <translation>Ek seçenekler</translation>
        </message>
        <message>
            <source>Aucune remise</source>
            <translation>İndirim yok</translation>
        </message>
        <message>
            <source>% remise</source>
            <translation>% indirim</translation>
        </message>
        <message>
            <source>Montant fixe</source>
            <translation>Sabit tutar</translation>
        </message>
        <message>
            <source>Valeur</source>
            <translation>Değer</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>İndirim</translation>
        </message>
        <message>
            <source>Mode vente en gros</source>
            <translation>Toptan satış modu</translation>
        </message>
        <message>
            <source>Applique les prix wholesale</source>
            <translation>Toptan satış fiyatlarını uygular</translation>
        </message>
        <message>
            <source>N° ordonnance (ID)</source>
            <translation>Reçete numarası (kimlik)</translation>
        </message>
        <message>
            <source>Requis médicaments contrôlés</source>
            <translation>Kontrollü ilaçlar için gerekli</translation>
        </message>
        <message>
            <source>Code promo</source>
            <translation>Promosyon kodu</translation>
        </message>
        <message>
            <source>Points fidélité à utiliser</source>
            <translation>Kullanılacak sadakat puanları</translation>
        </message>
        <message>
            <source>Vider le panier</source>
            <translation>Sepeti boşalt</translation>
        </message>
        <message>
            <source>Panier</source>
            <translation>Sepet</translation>
        </message>
        <message>
            <source>Panier vide</source>
            <translation>Boş sepet</translation>
        </message>
        <message>
            <source>Voir le reçu</source>
            <translation>Fişi görüntüle</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>Ürün yok</translation>
        </message>
        <message>
            <source>1 article</source>
            <translation>1 ürün</translation>
        </message>
        <message>
            <source> articles</source>
            <translation> ürün</translation>
        </message>
        <message>
            <source>Encaisser </source>
            <translation>Ödeme </translation>
        </message>
        <message>
            <source>Impossible de charger les données POS.</source>
            <translation>POS verileri yüklenemiyor.</translation>
        </message>
        <message>
            <source>Cette étape n'est pas encore disponible.</source>
            <translation>Bu adım henüz kullanılamıyor.</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Kategori</translation>
        </message>
        <message>
            <source>Encaissement en cours</source>
            <translation>Tahsilat sürüyor</translation>
        </message>
        <message>
            <source>Produit rappelé — vente interdite</source>
            <translation>Ürün geri çağrıldı — satışa izin verilmiyor</translation>
        </message>
        <message>
            <source>Choisir une variante</source>
            <translation>Bir varyant seçin</translation>
        </message>
        <message>
            <source>Produit en rupture de stock</source>
            <translation>Ürün stokta yok</translation>
        </message>
        <message>
            <source>Stock insuffisant</source>
            <translation>Yetersiz stok</translation>
        </message>
        <message>
            <source>Prix min: </source>
            <translation>Min. fiyat: </translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Fiyat</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Onayla</translation>
        </message>
        <message>
            <source>Prix minimum: </source>
            <translation>Minimum fiyat: </translation>
        </message>
        <message>
            <source>Modifier le prix</source>
            <translation>Fiyatı düzenle</translation>
        </message>
        <message>
            <source>Remise %</source>
            <translation>% indirim</translation>
        </message>
        <message>
            <source>Remise fixe</source>
            <translation>Sabit indirim</translation>
        </message>
        <message>
            <source>Gros</source>
            <translation>Toptan</translation>
        </message>
        <message>
            <source>Promo</source>
            <translation>Promosyon</translation>
        </message>
        <message>
            <source>Fidélité</source>
            <translation>Sadakat</translation>
        </message>
        <message>
            <source>Ordonnance</source>
            <translation>Reçete</translation>
        </message>
        <message>
            <source>Client, remise, promo, fidélité…</source>
            <translation>Müşteri, indirim, promosyon, sadakat…</translation>
        </message>
        <message>
            <source>Commencer une nouvelle vente ?</source>
            <translation>Yeni bir satış başlatılsın mı?</translation>
        </message>
        <message>
            <source>Nouvelle vente</source>
            <translation>Yeni satış</translation>
        </message>
        <message>
            <source>Les articles du panier seront retirés.</source>
            <translation>Sepetteki ürünler kaldırılacak.</translation>
        </message>
        <message>
            <source>Ouvrez la caisse avant d'encaisser</source>
            <translation>Ödeme almadan önce kasayı açın</translation>
        </message>
        <message>
            <source>Choisissez une boutique</source>
            <translation>Bir mağaza seçin</translation>
        </message>
        <message>
            <source>Client requis pour vente à crédit</source>
            <translation>Veresiye satış için müşteri gerekli</translation>
        </message>
        <message>
            <source>Connexion perdue : la vente n'est pas confirmée. Réessayez, elle ne sera pas enregistrée deux fois.</source>
            <translation>Bağlantı kesildi: satış onaylanmadı. Tekrar deneyin; iki kez kaydedilmeyecek.</translation>
        </message>
        <message>
            <source>Erreur vente</source>
            <translation>Satış hatası</translation>
        </message>
        <message>
            <source>Vente mise en attente</source>
            <translation>Satış beklemeye alındı</translation>
        </message>
        <message>
            <source>Vente </source>
            <translation>Satış </translation>
        </message>
        <message>
            <source>Aucune vente en attente.</source>
            <translation>Bekleyen satış yok.</translation>
        </message>
        <message>
            <source>Client —</source>
            <translation>Müşteri —</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Kapat</translation>
        </message>
        <message>
            <source>Ventes en attente</source>
            <translation>Bekleyen satışlar</translation>
        </message>
        <message>
            <source>POS non chargé</source>
            <translation>POS yüklenmedi</translation>
        </message>
        <message>
            <source>Vente introuvable ou déjà finalisée</source>
            <translation>Satış bulunamadı veya zaten tamamlandı</translation>
        </message>
        <message>
            <source>Cette vente en attente ne contient aucun article</source>
            <translation>Bekleyen bu satışta ürün yok</translation>
        </message>
        <message>
            <source>Ouvrez la caisse avant de scanner</source>
            <translation>Taramadan önce kasayı açın</translation>
        </message>
        <message>
            <source>Aucune boutique configurée</source>
            <translation>Yapılandırılmış mağaza yok</translation>
        </message>
        <message>
            <source>Ajoutez des produits depuis la caisse</source>
            <comment>Add products from the register</comment>
            <translation>Kasadan ürün ekleyin</translation>
        </message>
        <message>
            <source>Ex. SOLDES10</source>
            <translation>Örn. İNDİRİM10</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>beklemede</translation>
        </message>
        <message>
            <source>Stock insuffisant (%1 dispo)</source>
            <translation>Yetersiz stok (%1 mevcut)</translation>
        </message>
        <message>
            <source>Vente %1 reprise dans le panier</source>
            <translation>%1 numaralı satış sepete geri alındı</translation>
        </message>
        <message>
            <source>Caisse ouverte</source>
            <translation>Kasa açıldı</translation>
        </message>
        <message>
            <source>Caisse fermée</source>
            <translation>Kasa kapatıldı</translation>
        </message>
        <message>
            <source>La caisse est encore ouverte : fermez-la pour compter le tiroir.</source>
            <translation>Kasa hâlâ açık: çekmeceyi saymak için kapatın.</translation>
        </message>
        <message>
            <source>Quitter la caisse ?</source>
            <translation>Kasadan çıkılsın mı?</translation>
        </message>
        <message>
            <source>Quitter</source>
            <translation>Çık</translation>
        </message>
        <message>
            <source>Le panier contient 1 ligne non encaissée.</source>
            <translation>Sepette henüz ödenmemiş 1 satır var.</translation>
        </message>
        <message>
            <source>Le panier contient %1 lignes non encaissées.</source>
            <translation>Sepette henüz ödenmemiş %1 satır var.</translation>
        </message>
        <message>
            <source>Fermer la caisse avec un panier non encaissé ?</source>
            <translation>Ödenmemiş sepet varken kasa kapatılsın mı?</translation>
        </message>
        <message>
            <source>Vente %1 enregistrée</source>
            <translation>Satış %1 kaydedildi</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Client : %1</source>
            <translation>Müşteri: %1</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Ödeme al</translation>
        </message>
        <message>
            <source>Mettre la vente en attente</source>
            <translation>Satışı beklemeye al</translation>
        </message>
    </context>
    <context>
        <name>PosTill</name>
        <message>
            <source>Une remise fixe ne peut pas dépasser le sous-total</source>
            <translation>Sabit indirim ara toplamı aşamaz</translation>
        </message>
    </context>
    <context>
        <name>PosWidgets</name>
        <message>
            <source>Point de vente</source>
            <translation>Satış noktası</translation>
        </message>
        <message>
            <source>Fermer la caisse</source>
            <translation>Kasayı kapat</translation>
        </message>
        <message>
            <source>Rechercher produit, code-barres, SKU…</source>
            <translation>Ürün, barkod, SKU ara…</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>Tara</translation>
        </message>
        <message>
            <source>Mise en attente</source>
            <translation>Satışı beklet</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>Configurer imprimante thermique (Bluetooth / WiFi)</source>
            <translation>Termal yazıcıyı yapılandır (Bluetooth / WiFi)</translation>
        </message>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>A4 yazıcıyı yapılandır (ofis)</translation>
        </message>
        <message>
            <source>Scanner QR</source>
            <translation>QR tara</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barkod</translation>
        </message>
        <message>
            <source>Panier vide</source>
            <translation>Boş sepet</translation>
        </message>
        <message>
            <source>1 article</source>
            <translation>1 ürün</translation>
        </message>
        <message>
            <source> articles</source>
            <translation> ürün</translation>
        </message>
        <message>
            <source>Payer</source>
            <translation>Öde</translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Ara toplam</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>İndirim</translation>
        </message>
        <message>
            <source>TVA</source>
            <translation>KDV</translation>
        </message>
        <message>
            <source>TOTAL</source>
            <translation>TOPLAM</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Retirer</source>
            <translation>Kaldır</translation>
        </message>
        <message>
            <source>Prix unitaire</source>
            <translation>Birim fiyat</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Ürün bulunamadı</translation>
        </message>
        <message>
            <source>Modifiez la recherche ou la catégorie</source>
            <translation>Aramayı veya kategoriyi değiştirin</translation>
        </message>
        <message>
            <source>Ouvrir la caisse</source>
            <translation>Kasayı aç</translation>
        </message>
        <message>
            <source>Caisse ouverte</source>
            <translation>Kasa açık</translation>
        </message>
        <message>
            <source>Caisse fermée</source>
            <translation>Kasa kapalı</translation>
        </message>
        <message>
            <source>Nouvelle vente</source>
            <translation>Yeni satış</translation>
        </message>
        <message>
            <source>Mettre la vente en attente</source>
            <translation>Satışı beklemeye al</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Ödeme al</translation>
        </message>
        <message>
            <source>Modifier le prix</source>
            <translation>Fiyatı düzenle</translation>
        </message>
        <message>
            <source>Diminuer la quantité</source>
            <translation>Miktarı azalt</translation>
        </message>
        <message>
            <source>Augmenter la quantité</source>
            <translation>Miktarı artır</translation>
        </message>
    </context>
    <context>
        <name>ProductActivitiesScreen</name>
        <message>
            <source>Historique</source>
            <translation>Geçmiş</translation>
        </message>
        <message>
            <source>Historique indisponible</source>
            <translation>Geçmiş kullanılamıyor</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Yenile</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Etkinlik</translation>
        </message>
        <message>
            <source>Voir la vente</source>
            <translation>Satışı gör</translation>
        </message>
        <message>
            <source>Détails copiés</source>
            <translation>Ayrıntılar kopyalandı</translation>
        </message>
        <message>
            <source>Tout (</source>
            <translation>Tümü (</translation>
        </message>
        <message>
            <source>Aucune activité pour ce filtre</source>
            <translation>Bu filtre için etkinlik yok</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satışlar</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Satın almalar</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stok</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>Günlük</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Kopyala</translation>
        </message>
        <message>
            <source>Mouvements</source>
            <translation>Hareketler</translation>
        </message>
        <message>
            <source>Modifications</source>
            <translation>Değişiklikler</translation>
        </message>
        <message>
            <source>Transferts</source>
            <translation>Transferler</translation>
        </message>
        <message>
            <source>Historique · %1</source>
            <translation>Geçmiş · %1</translation>
        </message>
    </context>
    <context>
        <name>ProductBadges</name>
        <message>
            <source>Non suivi</source>
            <translation>Takip edilmedi</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Stokta yok</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Düşük stok</translation>
        </message>
        <message>
            <source> en stock</source>
            <translation> stokta</translation>
        </message>
        <message>
            <source>Catalogue</source>
            <translation>Katalog</translation>
        </message>
        <message>
            <source>produits actifs</source>
            <translation>aktif ürünler</translation>
        </message>
        <message>
            <source>Valeur stock</source>
            <translation>Stok değeri</translation>
        </message>
        <message>
            <source> unités</source>
            <translation> birim</translation>
        </message>
        <message>
            <source>Ruptures</source>
            <translation>Stokta yok</translation>
        </message>
        <message>
            <source>à réapprovisionner</source>
            <translation>yeniden stoklamak</translation>
        </message>
        <message>
            <source>seuil d'alerte</source>
            <translation>uyarı eşiği</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Son kullanma tarihi</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>Süresi yakında dolacak</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Süresi dolmuş</translation>
        </message>
        <message>
            <source>lots expirés</source>
            <translation>süresi dolmuş partiler</translation>
        </message>
        <message>
            <source>1 produit</source>
            <translation>1 ürünü</translation>
        </message>
        <message>
            <source> produits</source>
            <translation> ürün</translation>
        </message>
        <message>
            <source>Lot</source>
            <translation>Çok</translation>
        </message>
        <message>
            <source>DLC </source>
            <translation>SKT </translation>
        </message>
        <message>
            <source> · Qté </source>
            <translation> · Adet </translation>
        </message>
        <message>
            <source>Périmé</source>
            <translation>Süresi dolmuş</translation>
        </message>
        <message>
            <source>Expire aujourd'hui</source>
            <translation>Bugün sona eriyor</translation>
        </message>
        <message>
            <source>J-</source>
            <translation>D-</translation>
        </message>
    </context>
    <context>
        <name>ProductCodesDisplay</name>
        <message>
            <source>Données encodées</source>
            <translation>Kodlanmış veri</translation>
        </message>
        <message>
            <source>Aucun code configuré</source>
            <translation>Tanımlı kod yok</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barkod</translation>
        </message>
    </context>
    <context>
        <name>ProductDetailScreen</name>
        <message>
            <source>Oui</source>
            <translation>Evet</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>Hayır</translation>
        </message>
        <message>
            <source> copié</source>
            <translation> kopyalandı</translation>
        </message>
        <message>
            <source> en stock</source>
            <translation> stokta</translation>
        </message>
        <message>
            <source>Coût </source>
            <translation>Maliyet </translation>
        </message>
        <message>
            <source>Marge</source>
            <translation>Marj</translation>
        </message>
        <message>
            <source>Suivi</source>
            <translation>Takip</translation>
        </message>
        <message>
            <source>Alerte stock bas</source>
            <translation>Düşük stok uyarısı</translation>
        </message>
        <message>
            <source>Seuil min.</source>
            <translation>Min. eşik</translation>
        </message>
        <message>
            <source>Seuil max.</source>
            <translation>Maks. eşik</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Mağaza başına</translation>
        </message>
        <message>
            <source>Global</source>
            <translation>Küresel</translation>
        </message>
        <message>
            <source>Transfert / affectation</source>
            <translation>Transfer / atama</translation>
        </message>
        <message>
            <source>Ajuster le stock</source>
            <translation>Stoku ayarla</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stok</translation>
        </message>
        <message>
            <source>Alerte %1 j avant la DLC</source>
            <translation>SKT'den %1 gün önce uyarı</translation>
        </message>
        <message>
            <source>Suivi par lots activé — aucun lot enregistré.</source>
            <translation>Lot takibi etkinleştirildi — lot kaydedilmedi.</translation>
        </message>
        <message>
            <source>Lots &amp; péremption</source>
            <translation>Lotlar ve son kullanma tarihi</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barkod</translation>
        </message>
        <message>
            <source>Codes &amp; QR</source>
            <translation>Barkodlar ve QR</translation>
        </message>
        <message>
            <source>Permission stock requise</source>
            <translation>Stok izni gerekli</translation>
        </message>
        <message>
            <source>ce produit</source>
            <translation>bu ürün</translation>
        </message>
        <message>
            <source>Produit supprimé</source>
            <translation>Ürün silindi</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>« %1 » sera retiré du catalogue.</source>
            <translation>« %1 » katalogdan kaldırılacak.</translation>
        </message>
        <message>
            <source>Supprimer le produit ?</source>
            <translation>Ürün silinsin mi?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Historique complet</source>
            <translation>Tam geçmiş</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Kategori</translation>
        </message>
        <message>
            <source>Sous-catégorie</source>
            <translation>Alt kategori</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marka</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Tür</translation>
        </message>
        <message>
            <source>Prix min.</source>
            <translation>Min. fiyat</translation>
        </message>
        <message>
            <source>Prix gros</source>
            <translation>Toptan satış fiyatı</translation>
        </message>
        <message>
            <source>Autres prix</source>
            <translation>Diğer fiyatlar</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Açıklama</translation>
        </message>
        <message>
            <source>Suivi lots</source>
            <translation>Parti takibi</translation>
        </message>
        <message>
            <source>Alerte DLC</source>
            <translation>SKT uyarısı</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Ordre</source>
            <translation>Sipariş</translation>
        </message>
        <message>
            <source>Options</source>
            <translation>Seçenekler</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Produit introuvable</source>
            <translation>Ürün bulunamadı</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>Tarih</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Düzenle</translation>
        </message>
        <message>
            <source>Quantité</source>
            <translation>Miktar</translation>
        </message>
        <message>
            <source>Historique · %1 événements</source>
            <translation>Geçmiş · %1 olay</translation>
        </message>
        <message>
            <source>Classification</source>
            <translation>Sınıflandırma</translation>
        </message>
    </context>
    <context>
        <name>ProductFormScreen</name>
        <message>
            <source>Informations</source>
            <translation>Bilgi</translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Fiyatlandırma</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stok</translation>
        </message>
        <message>
            <source>Images</source>
            <translation>Görseller</translation>
        </message>
        <message>
            <source>Codes</source>
            <translation>Kodlar</translation>
        </message>
        <message>
            <source>Modifier le produit</source>
            <translation>Ürünü düzenle</translation>
        </message>
        <message>
            <source>Nouveau produit</source>
            <translation>Yeni ürün</translation>
        </message>
        <message>
            <source>Étape </source>
            <translation>Adım </translation>
        </message>
        <message>
            <source>Scanner un produit</source>
            <translation>Bir ürünü tarayın</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Créer le produit</source>
            <translation>Ürün oluştur</translation>
        </message>
        <message>
            <source>Suivant</source>
            <translation>Sonraki</translation>
        </message>
        <message>
            <source>Impossible de charger le produit.</source>
            <translation>Ürün yüklenemiyor.</translation>
        </message>
        <message>
            <source>Le produit n'a pas pu être actualisé.</source>
            <translation>Ürün yenilenemedi.</translation>
        </message>
        <message>
            <source>Erreur enregistrement</source>
            <translation>Hatayı kaydet</translation>
        </message>
        <message>
            <source>Entrez d'abord le nom du produit (étape 1).</source>
            <translation>Önce ürün adını girin (1. adım).</translation>
        </message>
        <message>
            <source>Erreur génération des codes</source>
            <translation>Kodlar oluşturulurken hata oluştu</translation>
        </message>
        <message>
            <source>Continuer nouveau</source>
            <translation>Yeniye devam et</translation>
        </message>
        <message>
            <source>Ouvrir le produit</source>
            <translation>Ürünü aç</translation>
        </message>
        <message>
            <source>Produit déjà en catalogue</source>
            <translation>Ürün zaten katalogda</translation>
        </message>
        <message>
            <source>Code enregistré — complétez les informations manuellement.</source>
            <translation>Kod kaydedildi — bilgileri manuel olarak tamamlayın.</translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Galeriye erişilemiyor</translation>
        </message>
        <message>
            <source>Images produit</source>
            <translation>Ürün görselleri</translation>
        </message>
        <message>
            <source>Image trop lourde (max 2 Mo) : </source>
            <translation>Resim çok büyük (maks. 2 MB): </translation>
        </message>
        <message>
            <source>Le code « %1 » correspond à « %2 ».

Ouvrir la fiche existante ou continuer un nouveau produit ?</source>
            <translation>« %1 » kodu « %2 » ile eşleşiyor.

Mevcut kaydı mı açmak istersiniz, yoksa yeni bir ürünle mi devam edersiniz?</translation>
        </message>
        <message>
            <source>Recherche impossible</source>
            <translation>Arama yapılamadı</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Kapat</translation>
        </message>
    </context>
    <context>
        <name>ProductFormSteps</name>
        <message>
            <source>Informations de base</source>
            <translation>Temel bilgiler</translation>
        </message>
        <message>
            <source>Nom, classification et descriptions</source>
            <translation>İsim, sınıflandırma ve açıklamalar</translation>
        </message>
        <message>
            <source>Scanner un produit externe</source>
            <translation>Harici bir ürünü tarayın</translation>
        </message>
        <message>
            <source>Source : </source>
            <translation>Kaynak: </translation>
        </message>
        <message>
            <source> — modifiez chaque étape si besoin</source>
            <translation> — gerekirse her adımı düzenleyin</translation>
        </message>
        <message>
            <source>Code-barres EAN ou QR — récupère nom, marque, description, photo…</source>
            <translation>EAN barkodu veya QR — adı, markayı, açıklamayı, fotoğrafı getirir…</translation>
        </message>
        <message>
            <source>Saisissez ou scannez un code, puis Entrée</source>
            <translation>Bir kod yazın veya tarayın, ardından Enter</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Ara</translation>
        </message>
        <message>
            <source>Nom du produit *</source>
            <translation>Ürün adı *</translation>
        </message>
        <message>
            <source>Ex: T-shirt coton bleu</source>
            <translation>Örn. Mavi pamuklu tişört</translation>
        </message>
        <message>
            <source>SKU</source>
            <translation>Stok Kodu</translation>
        </message>
        <message>
            <source>Générer</source>
            <translation>Oluştur</translation>
        </message>
        <message>
            <source>Type de produit</source>
            <translation>Ürün türü</translation>
        </message>
        <message>
            <source>— Aucune —</source>
            <translation>— Yok —</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Kategori</translation>
        </message>
        <message>
            <source>Sous-catégorie</source>
            <translation>Alt kategori</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marka</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Tedarikçi</translation>
        </message>
        <message>
            <source>— Aucun —</source>
            <translation>— Yok —</translation>
        </message>
        <message>
            <source>Unité</source>
            <translation>Birim</translation>
        </message>
        <message>
            <source>Pièce (défaut)</source>
            <translation>Parça (varsayılan)</translation>
        </message>
        <message>
            <source>TVA</source>
            <translation>KDV</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Varsayılan</translation>
        </message>
        <message>
            <source>Description courte</source>
            <translation>Kısa açıklama</translation>
        </message>
        <message>
            <source>Description complète</source>
            <translation>Tam açıklama</translation>
        </message>
        <message>
            <source>Produit actif</source>
            <translation>Aktif ürün</translation>
        </message>
        <message>
            <source>Visible dans le catalogue et la caisse</source>
            <translation>Katalogda ve POS'ta görünür</translation>
        </message>
        <message>
            <source>Variantes (tailles, couleurs…)</source>
            <translation>Varyantlar (boyutlar, renkler…)</translation>
        </message>
        <message>
            <source>Obligatoire pour un produit variable</source>
            <translation>Değişken bir ürün için gerekli</translation>
        </message>
        <message>
            <source>Composition du pack</source>
            <translation>Paket bileşimi</translation>
        </message>
        <message>
            <source>Produits inclus dans le bundle</source>
            <translation>Pakete dahil ürünler</translation>
        </message>
        <message>
            <source>Ordre d'affichage (sort_order)</source>
            <translation>Görüntüleme sırası (sort_order)</translation>
        </message>
        <message>
            <source>Notes internes (metadata)</source>
            <translation>Dahili notlar (meta veriler)</translation>
        </message>
        <message>
            <source>Options avancées</source>
            <translation>Gelişmiş seçenekler</translation>
        </message>
        <message>
            <source>Ordre d'affichage, notes internes…</source>
            <translation>Görüntüleme sırası, dahili notlar…</translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Fiyatlandırma</translation>
        </message>
        <message>
            <source>Prix d'achat et de vente obligatoires</source>
            <translation>Alış ve satış fiyatları gerekli</translation>
        </message>
        <message>
            <source>Prix de vente *</source>
            <translation>Satış fiyatı *</translation>
        </message>
        <message>
            <source>Prix d'achat (coût) *</source>
            <translation>Satın alma fiyatı (maliyet) *</translation>
        </message>
        <message>
            <source>Prix minimum de vente</source>
            <translation>Asgari satış fiyatı</translation>
        </message>
        <message>
            <source>Prix gros / VPC</source>
            <translation>Toptan / toplu fiyat</translation>
        </message>
        <message>
            <source>Prix par quantité</source>
            <translation>Adet fiyatlandırması</translation>
        </message>
        <message>
            <source>Tarifs dégressifs (gros / détail)</source>
            <translation>Kademeli fiyatlandırma (toptan / perakende)</translation>
        </message>
        <message>
            <source>Stock &amp; alertes</source>
            <translation>Stok ve uyarılar</translation>
        </message>
        <message>
            <source>Quantités, seuils et péremption (DLC par lot)</source>
            <translation>Miktarlar, eşikler ve son kullanma (parti başına SKT)</translation>
        </message>
        <message>
            <source>La date d'expiration (DLC) se saisit par lot, pas sur la fiche générale du produit. Activez « Produit périssable » pour renseigner le numéro de lot et la date.</source>
            <translation>Son kullanma tarihi (SKT) genel ürün kartına değil, parti başına girilir. Parti numarasını ve tarihi girmek için “Bozulabilir ürün”ü açın.</translation>
        </message>
        <message>
            <source>Produit périssable (DLC)</source>
            <translation>Bozulabilir ürün (SKT)</translation>
        </message>
        <message>
            <source>Numéro de lot + date de péremption obligatoires</source>
            <translation>Lot numarası + son kullanma tarihi gerekli</translation>
        </message>
        <message>
            <source>Lot &amp; date de péremption</source>
            <translation>Lot ve son kullanma tarihi</translation>
        </message>
        <message>
            <source>Obligatoire pour les produits avec DLC</source>
            <translation>SKT'li ürünler için zorunlu</translation>
        </message>
        <message>
            <source>Alerte avant péremption (jours)</source>
            <translation>Süre dolmadan önce uyarı (gün)</translation>
        </message>
        <message>
            <source>Ex. 30 = alerte 30 jours avant la DLC du lot.</source>
            <translation>Örn. 30 = partinin SKT'sinden 30 gün önce uyarı.</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Vous ne pouvez renseigner le stock que pour les boutiques qui vous sont assignées.</source>
            <translation>Sadece size atanan mağazaların stok girişini yapabilirsiniz.</translation>
        </message>
        <message>
            <source>Répartition du stock</source>
            <translation>Stok dağılımı</translation>
        </message>
        <message>
            <source>Boutique principale (</source>
            <translation>Ana mağaza (</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Mağaza başına</translation>
        </message>
        <message>
            <source>Toutes les boutiques</source>
            <translation>Tüm mağazalar</translation>
        </message>
        <message>
            <source>Stock global</source>
            <translation>Küresel stok</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Varsayılan mağaza</translation>
        </message>
        <message>
            <source>Rayon — </source>
            <translation>Raf — </translation>
        </message>
        <message>
            <source> (non assignée)</source>
            <translation> (atanmamış)</translation>
        </message>
        <message>
            <source>Stock sans boutique</source>
            <translation>Mağazasız stok</translation>
        </message>
        <message>
            <source>Ex. 68,5 kg</source>
            <translation>Örn. 68,5 kilo</translation>
        </message>
        <message>
            <source>Stock rayon par boutique</source>
            <translation>Mağaza başına raf stoğu</translation>
        </message>
        <message>
            <source>Stock au rayon</source>
            <translation>Raf stoğu</translation>
        </message>
        <message>
            <source>Stock minimum</source>
            <translation>Minimum stok</translation>
        </message>
        <message>
            <source>Stock maximum</source>
            <translation>Maksimum stok</translation>
        </message>
        <message>
            <source>Suivre le stock</source>
            <translation>Stok takibi</translation>
        </message>
        <message>
            <source>Entrées et sorties enregistrées</source>
            <translation>Giriş ve çıkışlar kaydedildi</translation>
        </message>
        <message>
            <source>Alerte stock bas</source>
            <translation>Düşük stok uyarısı</translation>
        </message>
        <message>
            <source>Notification sous le seuil minimum</source>
            <translation>Minimum eşiğin altında bildirim</translation>
        </message>
        <message>
            <source>Images produit</source>
            <translation>Ürün görselleri</translation>
        </message>
        <message>
            <source>JPEG, PNG, WebP, GIF — max 2 Mo</source>
            <translation>JPEG, PNG, WebP, GIF — maksimum 2 MB</translation>
        </message>
        <message>
            <source>Cliquez pour ajouter des photos</source>
            <translation>Fotoğraf eklemek için tıklayın</translation>
        </message>
        <message>
            <source>Max 8 images · 2 Mo chacune</source>
            <translation>Maksimum 8 resim · her biri 2 MB</translation>
        </message>
        <message>
            <source>Photos actuelles</source>
            <translation>Güncel fotoğraflar</translation>
        </message>
        <message>
            <source>Codes-barres &amp; QR</source>
            <translation>Barkodlar ve QR</translation>
        </message>
        <message>
            <source>Aperçu en direct — génération auto disponible</source>
            <translation>Canlı önizleme — otomatik oluşturma mevcut</translation>
        </message>
        <message>
            <source>Générer automatiquement</source>
            <translation>Otomatik olarak oluştur</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barkod</translation>
        </message>
        <message>
            <source>Données QR (JSON ou texte)</source>
            <translation>QR verileri (JSON veya metin)</translation>
        </message>
        <message>
            <source>Récapitulatif</source>
            <translation>Özet</translation>
        </message>
        <message>
            <source> stock</source>
            <translation> hisse senedi</translation>
        </message>
        <message>
            <source> · Marge </source>
            <translation> · Marj </translation>
        </message>
        <message>
            <source> image(s) · Codes </source>
            <translation> görsel · Kodlar </translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Tamam</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Prix vente (</source>
            <translation>Satış fiyatı (</translation>
        </message>
        <message>
            <source>Ajouter une variante</source>
            <translation>Varyant ekle</translation>
        </message>
        <message>
            <source>Choisir un produit…</source>
            <translation>Ürün seçin…</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Adet</translation>
        </message>
        <message>
            <source>Ajouter au pack</source>
            <translation>Pakete ekle</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Ürün arayın…</translation>
        </message>
        <message>
            <source>Qté min</source>
            <translation>Min. adet</translation>
        </message>
        <message>
            <source>Qté max</source>
            <translation>Maks. adet</translation>
        </message>
        <message>
            <source>Prix (</source>
            <translation>Fiyat (</translation>
        </message>
        <message>
            <source>Rayon = vente directe en boutique. Entrepôt = réserve logistique (comptée au POS si l'entrepôt est lié à la boutique).</source>
            <translation>Raf = mağazada doğrudan satış. Depo = lojistik rezerv (depo mağazaya bağlıysa POS'ta sayılır).</translation>
        </message>
        <message>
            <source>Stock en entrepôt</source>
            <translation>Depodaki stok</translation>
        </message>
        <message>
            <source>Le champ boutique ci-dessus = stock au rayon. Ici = réserve entrepôt.</source>
            <translation>Yukarıdaki mağaza alanı = raf stoku. Burası = depo rezervi.</translation>
        </message>
        <message>
            <source>Qté en entrepôt</source>
            <translation>Depodaki adet</translation>
        </message>
        <message>
            <source>Numéro de lot *</source>
            <translation>Parti numarası *</translation>
        </message>
        <message>
            <source>Date de péremption</source>
            <translation>Son kullanma tarihi</translation>
        </message>
        <message>
            <source>Quantité du lot</source>
            <translation>Parti miktarı</translation>
        </message>
        <message>
            <source>Saisissez les prix</source>
            <translation>Fiyatları girin</translation>
        </message>
        <message>
            <source>Variante %1</source>
            <translation>Varyant %1</translation>
        </message>
        <message>
            <source>Attributs (ex. M / Bleu)</source>
            <translation>Özellikler (örn. M / Mavi)</translation>
        </message>
        <message>
            <source>Marge en direct</source>
            <translation>Anlık marj</translation>
        </message>
        <message>
            <source>Supprimer la variante</source>
            <translation>Varyantı kaldır</translation>
        </message>
        <message>
            <source>Retirer du pack</source>
            <translation>Paketten çıkar</translation>
        </message>
        <message>
            <source>Supprimer le palier</source>
            <translation>Fiyat kademesini kaldır</translation>
        </message>
        <message>
            <source>Retirer la photo</source>
            <translation>Fotoğrafı kaldır</translation>
        </message>
        <message>
            <source>Palier tarifaire</source>
            <translation>Fiyat kademesi</translation>
        </message>
        <message>
            <source>Lots existants</source>
            <translation>Mevcut partiler</translation>
        </message>
    </context>
    <context>
        <name>ProductLabels</name>
        <message>
            <source>Variable</source>
            <translation>Değişken</translation>
        </message>
        <message>
            <source>Pondéré</source>
            <translation>Tartılmış</translation>
        </message>
        <message>
            <source>Dimension</source>
            <translation>Boyut</translation>
        </message>
        <message>
            <source>Pack</source>
            <translation>Paket</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Hizmet</translation>
        </message>
        <message>
            <source>Simple</source>
            <translation>Basit</translation>
        </message>
        <message>
            <source>Prix ↑</source>
            <translation>Fiyat ↑</translation>
        </message>
        <message>
            <source>Prix ↓</source>
            <translation>Fiyat ↓</translation>
        </message>
        <message>
            <source>Stock ↑</source>
            <translation>Stok ↑</translation>
        </message>
        <message>
            <source>Stock ↓</source>
            <translation>Stok ↓</translation>
        </message>
        <message>
            <source>SKU</source>
            <translation>Stok Kodu</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>İsim</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Stokta yok</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Düşük stok</translation>
        </message>
        <message>
            <source>En stock</source>
            <translation>Stokta var</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Son kullanma tarihi</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Süresi dolmuş</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Non suivi</source>
            <translation>Takip edilmedi</translation>
        </message>
        <message>
            <source> en stock</source>
            <translation> stokta</translation>
        </message>
        <message>
            <source>Périmé</source>
            <translation>Süresi dolmuş</translation>
        </message>
        <message>
            <source>DLC J%1</source>
            <translation>SKT %1 gün</translation>
        </message>
    </context>
    <context>
        <name>ProductStockTransferSheet</name>
        <message>
            <source>Ajouté : %1</source>
            <translation>Eklendi: %1</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Stock global / entreprise</source>
            <translation>Şirket geneli stok</translation>
        </message>
        <message>
            <source>Boutique #%1</source>
            <translation>Mağaza #%1</translation>
        </message>
        <message>
            <source>Stock : </source>
            <translation>Stok: </translation>
        </message>
        <message>
            <source>Choisissez la boutique destination</source>
            <translation>Hedef mağazayı seçin</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit</source>
            <translation>En az bir ürün ekleyin</translation>
        </message>
        <message>
            <source>Source invalide pour un ou plusieurs produits</source>
            <translation>Bir veya daha fazla ürün için kaynak geçersiz</translation>
        </message>
        <message>
            <source>Stock insuffisant pour « %1 » (dispo. %2)</source>
            <translation>“%1” için yetersiz stok (mevcut %2)</translation>
        </message>
        <message>
            <source>Qté 0 = rattacher sans mouvement de stock</source>
            <translation>Adet 0 = stok hareketi olmadan bağla</translation>
        </message>
        <message>
            <source>Choisir une source</source>
            <translation>Kaynak seçin</translation>
        </message>
        <message>
            <source>Boutique destination *</source>
            <translation>Hedef mağaza *</translation>
        </message>
        <message>
            <source>Sélectionner la boutique</source>
            <translation>Mağazayı seçin</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Ad, SKU, barkod…</translation>
        </message>
        <message>
            <source>Valider l'affectation</source>
            <translation>Atamayı onayla</translation>
        </message>
        <message>
            <source>Ajouter des produits</source>
            <translation>Ürün ekle</translation>
        </message>
        <message>
            <source>Produit déjà dans la liste</source>
            <translation>Ürün zaten listede</translation>
        </message>
        <message>
            <source>Produit #%1</source>
            <translation>Ürün #%1</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 ürün</translation>
        </message>
        <message>
            <source>Aucune source commune entre les produits sélectionnés.</source>
            <translation>Seçilen ürünlerin ortak kaynağı yok.</translation>
        </message>
        <message>
            <source>Scannez un code-barres ou recherchez un produit pour l'ajouter à la liste.</source>
            <translation>Listeye eklemek için bir barkod okutun veya ürün arayın.</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Adet</translation>
        </message>
        <message>
            <source>Aucune source commune pour ces produits</source>
            <translation>Bu ürünlerin ortak kaynağı yok</translation>
        </message>
        <message>
            <source>Stock non rattaché à une boutique</source>
            <translation>Bir mağazaya bağlı olmayan stok</translation>
        </message>
        <message>
            <source>Source du stock</source>
            <translation>Stok kaynağı</translation>
        </message>
        <message>
            <source>Boutique destination</source>
            <translation>Hedef mağaza</translation>
        </message>
        <message>
            <source>Stock global : </source>
            <translation>Toplam stok: </translation>
        </message>
        <message>
            <source>Stock ici : </source>
            <translation>Buradaki stok: </translation>
        </message>
        <message>
            <source>Saisissez au moins 2 caractères</source>
            <translation>En az 2 karakter girin</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Ürün bulunamadı</translation>
        </message>
        <message>
            <source>Choisir un produit</source>
            <translation>Ürün seçin</translation>
        </message>
        <message>
            <source>Code scanné invalide</source>
            <translation>Okutulan kod geçersiz</translation>
        </message>
        <message>
            <source>Aucun produit trouvé pour ce code</source>
            <translation>Bu kod için ürün bulunamadı</translation>
        </message>
        <message>
            <source>Erreur lors de l'affectation</source>
            <translation>Atama sırasında hata</translation>
        </message>
        <message>
            <source>Aucune boutique disponible</source>
            <translation>Kullanılabilir mağaza yok</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ekle</translation>
        </message>
        <message>
            <source>Transfert &amp; affectation</source>
            <translation>Transfer ve atama</translation>
        </message>
        <message>
            <source>Source (optionnel)</source>
            <translation>Kaynak (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Commentaire interne…</source>
            <translation>Dahili yorum…</translation>
        </message>
        <message>
            <source>Note (optionnel)</source>
            <translation>Not (isteğe bağlı)</translation>
        </message>
    </context>
    <context>
        <name>ProductsScreen</name>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Yeni</translation>
        </message>
        <message>
            <source>Sélectionner</source>
            <translation>Seç</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtreler</translation>
        </message>
        <message>
            <source>Catalogue</source>
            <translation>Katalog</translation>
        </message>
        <message>
            <source>1 sélectionné</source>
            <translation>1 seçildi</translation>
        </message>
        <message>
            <source> sélectionnés</source>
            <translation> seçildi</translation>
        </message>
        <message>
            <source>Tout désélectionner</source>
            <translation>Tümünün seçimini kaldır</translation>
        </message>
        <message>
            <source>Transfert</source>
            <translation>Aktarım</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Stokta yok</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Düşük stok</translation>
        </message>
        <message>
            <source>En stock</source>
            <translation>Stokta var</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Son kullanma tarihi</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Süresi dolmuş</translation>
        </message>
        <message>
            <source>Cat. </source>
            <translation>Kedi. </translation>
        </message>
        <message>
            <source>Marque: </source>
            <translation>Marka: </translation>
        </message>
        <message>
            <source>Permission stock requise</source>
            <translation>Stok izni gerekli</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Ad, SKU, barkod…</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Ürün bulunamadı</translation>
        </message>
        <message>
            <source>Impossible de charger les produits.</source>
            <translation>Ürünler yüklenemiyor.</translation>
        </message>
        <message>
            <source>Ajouter un produit</source>
            <translation>Ürün ekle</translation>
        </message>
        <message>
            <source>Filtres avancés</source>
            <translation>Gelişmiş filtreler</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Kategori</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marka</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Tür</translation>
        </message>
        <message>
            <source>Tri</source>
            <translation>Sırala</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Sıfırla</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Uygula</translation>
        </message>
        <message>
            <source>Vue grille</source>
            <translation>Izgara görünümü</translation>
        </message>
        <message>
            <source>Vue liste</source>
            <translation>Liste görünümü</translation>
        </message>
    </context>
    <context>
        <name>ProductsValidator</name>
        <message>
            <source>Doit être ≥ 0</source>
            <translation>≥ 0 olmalı</translation>
        </message>
        <message>
            <source>Le nom du produit est obligatoire</source>
            <translation>Ürün adı zorunludur</translation>
        </message>
        <message>
            <source>Maximum 255 caractères</source>
            <translation>En fazla 255 karakter</translation>
        </message>
        <message>
            <source>Maximum 100 caractères</source>
            <translation>En fazla 100 karakter</translation>
        </message>
        <message>
            <source>Maximum 500 caractères</source>
            <translation>En fazla 500 karakter</translation>
        </message>
        <message>
            <source>Le prix de vente est obligatoire et doit être ≥ 0</source>
            <translation>Satış fiyatı zorunludur ve ≥ 0 olmalı</translation>
        </message>
        <message>
            <source>Le prix d'achat est obligatoire et doit être ≥ 0</source>
            <translation>Alış fiyatı zorunludur ve ≥ 0 olmalı</translation>
        </message>
        <message>
            <source>Le prix minimum doit être ≥ 0</source>
            <translation>Minimum fiyat ≥ 0 olmalı</translation>
        </message>
        <message>
            <source>Le prix gros doit être ≥ 0</source>
            <translation>Toptan fiyat ≥ 0 olmalı</translation>
        </message>
        <message>
            <source>Le prix minimum ne peut pas dépasser le prix de vente</source>
            <translation>Minimum fiyat satış fiyatını aşamaz</translation>
        </message>
        <message>
            <source>Ajoutez au moins une variante pour un produit variable</source>
            <translation>Değişken bir ürün için en az bir varyant ekleyin</translation>
        </message>
        <message>
            <source>Le stock minimum doit être un nombre entier ≥ 0</source>
            <translation>Minimum stok ≥ 0 bir tam sayı olmalı</translation>
        </message>
        <message>
            <source>Le stock maximum doit être un nombre entier ≥ 0</source>
            <translation>Maksimum stok ≥ 0 bir tam sayı olmalı</translation>
        </message>
        <message>
            <source>Le stock initial doit être ≥ 0</source>
            <translation>Başlangıç stoku ≥ 0 olmalı</translation>
        </message>
        <message>
            <source>Les jours d'alerte doivent être un nombre entier ≥ 0</source>
            <translation>Uyarı günleri ≥ 0 bir tam sayı olmalı</translation>
        </message>
        <message>
            <source>Le stock maximum doit être ≥ stock minimum</source>
            <translation>Maksimum stok, minimum stoka eşit veya ondan büyük olmalı</translation>
        </message>
        <message>
            <source>Le numéro de lot est obligatoire avec le suivi par lots</source>
            <translation>Parti takibinde parti numarası zorunludur</translation>
        </message>
        <message>
            <source>La date de péremption est obligatoire avec le suivi par lots</source>
            <translation>Parti takibinde son kullanma tarihi zorunludur</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit au pack</source>
            <translation>Pakete en az bir ürün ekleyin</translation>
        </message>
        <message>
            <source>Champ obligatoire</source>
            <translation>Zorunlu alan</translation>
        </message>
        <message>
            <source>Nombre invalide</source>
            <translation>Geçersiz sayı</translation>
        </message>
    </context>
    <context>
        <name>ProfileScreen</name>
        <message>
            <source>Mon profil</source>
            <translation>Profilim</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Yenile</translation>
        </message>
        <message>
            <source>Premiers pas avec votre compte Corvanta.</source>
            <translation>Corvanta hesabınızı kullanmaya başlama.</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Komisyonlar</translation>
        </message>
        <message>
            <source>Heures</source>
            <translation>Saatler</translation>
        </message>
        <message>
            <source>Mon compte</source>
            <translation>Hesabım</translation>
        </message>
        <message>
            <source>Infos</source>
            <translation>Bilgi</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Güvenlik</translation>
        </message>
        <message>
            <source>Sessions</source>
            <translation>Oturumlar</translation>
        </message>
        <message>
            <source>Appareils</source>
            <translation>Cihazlar</translation>
        </message>
        <message>
            <source>Raccourcis</source>
            <translation>Kısayollar</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Çalışan</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>İK ve Pazarlama</translation>
        </message>
        <message>
            <source>Prénom</source>
            <translation>Ad</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Soyadı</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Enregistrer le profil</source>
            <translation>Profili kaydet</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Rol</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Varsayılan mağaza</translation>
        </message>
        <message>
            <source>Secteur entreprise</source>
            <translation>Şirket sektörü</translation>
        </message>
        <message>
            <source>Date d'embauche</source>
            <translation>İşe alınma tarihi</translation>
        </message>
        <message>
            <source>Taux commission</source>
            <translation>Komisyon oranı</translation>
        </message>
        <message>
            <source>Dernière connexion</source>
            <translation>Son oturum açma</translation>
        </message>
        <message>
            <source>Boutiques assignées</source>
            <translation>Atanan mağazalar</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stok</translation>
        </message>
        <message>
            <source>Ventes récentes</source>
            <translation>Son satışlar</translation>
        </message>
        <message>
            <source>Aucune session enregistrée. Reconnectez-vous pour voir vos appareils.</source>
            <translation>Kayıtlı oturum yok. Cihazlarınızı görmek için tekrar oturum açın.</translation>
        </message>
        <message>
            <source>Appareil</source>
            <translation>Cihaz</translation>
        </message>
        <message>
            <source>Révoquer</source>
            <translation>İptal et</translation>
        </message>
        <message>
            <source>Déconnecter les autres sessions</source>
            <translation>Diğer oturumları kapat</translation>
        </message>
        <message>
            <source>Autres sessions déconnectées</source>
            <translation>Diğer oturumlar kapatıldı</translation>
        </message>
        <message>
            <source>Aucun appareil enregistré. L'application mobile s'enregistre automatiquement à la connexion.</source>
            <translation>Kayıtlı cihaz yok. Mobil uygulama, oturum açtığınızda otomatik olarak kaydolur.</translation>
        </message>
        <message>
            <source>Appareil </source>
            <translation>Cihaz </translation>
        </message>
        <message>
            <source>Retirer</source>
            <translation>Kaldır</translation>
        </message>
        <message>
            <source>Dernière activité : </source>
            <translation>Son etkinlik: </translation>
        </message>
        <message>
            <source>Appareil déconnecté</source>
            <translation>Cihazın bağlantısı kesildi</translation>
        </message>
        <message>
            <source>Session révoquée</source>
            <translation>Oturum iptal edildi</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Ayarlar</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Destek</translation>
        </message>
        <message>
            <source>Configurer imprimante thermique (Bluetooth / WiFi)</source>
            <translation>Termal yazıcıyı yapılandırın (Bluetooth / WiFi)</translation>
        </message>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>A4 yazıcıyı yapılandırın (ofis)</translation>
        </message>
        <message>
            <source>Noter l'app</source>
            <translation>Uygulamayı derecelendirin</translation>
        </message>
        <message>
            <source>Mettre à jour</source>
            <translation>Güncelleme</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Oturumu kapat</translation>
        </message>
        <message>
            <source>Zone sensible</source>
            <translation>Hassas alan</translation>
        </message>
        <message>
            <source>Supprimer mon compte</source>
            <translation>Hesabımı sil</translation>
        </message>
        <message>
            <source>Supprime l'entreprise, les données et tous les accès (confirmation OTP par email).</source>
            <translation>Şirketi, verileri ve tüm erişimi siler (e-postayla OTP onayı).</translation>
        </message>
        <message>
            <source>Désactive votre accès personnel (confirmation OTP par email).</source>
            <translation>Kişisel erişiminizi devre dışı bırakır (e-postayla OTP onayı).</translation>
        </message>
        <message>
            <source>Photo max 2 Mo</source>
            <translation>Fotoğraf maksimum 2 MB</translation>
        </message>
        <message>
            <source>Impossible d'envoyer le code</source>
            <translation>Kod gönderilemiyor</translation>
        </message>
        <message>
            <source>Code envoyé à votre nouvelle adresse.</source>
            <translation>Kod yeni adresinize gönderildi.</translation>
        </message>
        <message>
            <source>Confirmer le nouvel email</source>
            <translation>Yeni e-postayı onaylayın</translation>
        </message>
        <message>
            <source>Profil enregistré</source>
            <translation>Profil kaydedildi</translation>
        </message>
        <message>
            <source>Travail</source>
            <translation>İş</translation>
        </message>
        <message>
            <source>Changer la photo</source>
            <translation>Fotoğrafı değiştir</translation>
        </message>
    </context>
    <context>
        <name>ProfileSecurityPanel</name>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Politique entreprise</source>
            <translation>Şirket politikası</translation>
        </message>
        <message>
            <source>OTP à la connexion</source>
            <translation>Oturum açma sırasında OTP</translation>
        </message>
        <message>
            <source>Email OTP</source>
            <translation>OTP'ye e-posta gönder</translation>
        </message>
        <message>
            <source>MDP OTP</source>
            <translation>Şifre OTP'si</translation>
        </message>
        <message>
            <source>MFA dispo</source>
            <translation>MFA mevcut</translation>
        </message>
        <message>
            <source>MFA obligatoire</source>
            <translation>MFA gerekli</translation>
        </message>
        <message>
            <source>OTP obligatoire sur la nouvelle adresse</source>
            <translation>Yeni adreste OTP gerekli</translation>
        </message>
        <message>
            <source>Sans vérification OTP</source>
            <translation>OTP doğrulaması yok</translation>
        </message>
        <message>
            <source>Changer l'email</source>
            <translation>E-postayı değiştir</translation>
        </message>
        <message>
            <source>OTP par email requis</source>
            <translation>E-posta OTP'si gerekli</translation>
        </message>
        <message>
            <source>Direct</source>
            <translation>Doğrudan</translation>
        </message>
        <message>
            <source>Changer le mot de passe</source>
            <translation>Şifreyi değiştir</translation>
        </message>
        <message>
            <source>Mot de passe oublié</source>
            <translation>Şifremi unuttum</translation>
        </message>
        <message>
            <source>Réinitialisation par code email</source>
            <translation>E-posta koduyla sıfırla</translation>
        </message>
        <message>
            <source>Authenticator (MFA)</source>
            <translation>Kimlik Doğrulayıcı (MFA)</translation>
        </message>
        <message>
            <source>Protection active</source>
            <translation>Koruma etkin</translation>
        </message>
        <message>
            <source>Finalisez l'activation</source>
            <translation>Etkinleştirmeyi tamamla</translation>
        </message>
        <message>
            <source>Google Authenticator</source>
            <translation>Google Kimlik Doğrulayıcı</translation>
        </message>
        <message>
            <source>Désactivé par l'admin</source>
            <translation>Yönetici tarafından devre dışı bırakıldı</translation>
        </message>
        <message>
            <source>Scannez le QR puis entrez le code :</source>
            <translation>QR kodunu tarayın ve ardından kodu girin:</translation>
        </message>
        <message>
            <source>Entreprise + données · OTP email</source>
            <translation>Şirket + veriler · e-posta OTP</translation>
        </message>
        <message>
            <source>Désactivation du compte · OTP email</source>
            <translation>Hesabın devre dışı bırakılması · e-posta OTP</translation>
        </message>
        <message>
            <source>Supprimer mon compte</source>
            <translation>Hesabımı sil</translation>
        </message>
        <message>
            <source>Nouvel email</source>
            <translation>Yeni e-posta</translation>
        </message>
        <message>
            <source>Un code OTP sera envoyé à cette adresse.</source>
            <translation>Bu adrese bir OTP kodu gönderilecektir.</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Devam et</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Email invalide</source>
            <translation>Geçersiz e-posta</translation>
        </message>
        <message>
            <source>Changement email : contactez l'administrateur</source>
            <translation>E-posta değişikliği: yöneticinizle iletişime geçin</translation>
        </message>
        <message>
            <source>Impossible d'envoyer le code</source>
            <translation>Kod gönderilemiyor</translation>
        </message>
        <message>
            <source>Code envoyé à votre nouvelle adresse.</source>
            <translation>Kod yeni adresinize gönderildi.</translation>
        </message>
        <message>
            <source>Confirmer le nouvel email</source>
            <translation>Yeni e-postayı onaylayın</translation>
        </message>
        <message>
            <source>Email mis à jour</source>
            <translation>E-posta güncellendi</translation>
        </message>
        <message>
            <source>Erreur OTP</source>
            <translation>OTP hatası</translation>
        </message>
        <message>
            <source>Vérifiez votre boîte mail.</source>
            <translation>Gelen kutunuzu kontrol edin.</translation>
        </message>
        <message>
            <source>Code de sécurité</source>
            <translation>Güvenlik kodu</translation>
        </message>
        <message>
            <source>Nouveau mot de passe</source>
            <translation>Yeni şifre</translation>
        </message>
        <message>
            <source>Code email validé · finalisez le changement</source>
            <translation>E-posta kodu doğrulandı · değişikliği sonlandır</translation>
        </message>
        <message>
            <source>Mettre à jour</source>
            <translation>Güncelleme</translation>
        </message>
        <message>
            <source>Mot de passe actuel</source>
            <translation>Mevcut şifre</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Onayla</translation>
        </message>
        <message>
            <source>Mot de passe mis à jour</source>
            <translation>Şifre güncellendi</translation>
        </message>
        <message>
            <source>MFA activée</source>
            <translation>MFA etkin</translation>
        </message>
        <message>
            <source>Désactiver la MFA</source>
            <translation>MFA'yı devre dışı bırak</translation>
        </message>
        <message>
            <source>Saisissez le code Google Authenticator.</source>
            <translation>Google Authenticator kodunuzu girin.</translation>
        </message>
        <message>
            <source>MFA désactivée</source>
            <translation>MFA devre dışı</translation>
        </message>
        <message>
            <source>Configurer MFA</source>
            <translation>MFA'yı ayarlama</translation>
        </message>
        <message>
            <source>Google Authenticator · Microsoft Authenticator</source>
            <translation>Google Kimlik Doğrulayıcı · Microsoft Kimlik Doğrulayıcı</translation>
        </message>
        <message>
            <source>Clé manuelle</source>
            <translation>Manuel anahtar</translation>
        </message>
        <message>
            <source>Scannez le QR puis saisissez le code à 6 chiffres :</source>
            <translation>QR kodunu tarayın ve ardından 6 haneli kodu girin:</translation>
        </message>
    </context>
    <context>
        <name>PurchaseDetailScreen</name>
        <message>
            <source>Notes</source>
            <translation>Notlar</translation>
        </message>
        <message>
            <source>Achat</source>
            <translation>Satın alma</translation>
        </message>
        <message>
            <source>Achat introuvable</source>
            <translation>Satın alma bulunamadı</translation>
        </message>
        <message>
            <source>Créer réception GRN</source>
            <translation>Mal kabul (GRN) oluştur</translation>
        </message>
        <message>
            <source>Vérifiez les quantités reçues avant de créer la réception.</source>
            <translation>Mal kabulünü oluşturmadan önce teslim alınan miktarları kontrol edin.</translation>
        </message>
        <message>
            <source>Entrepôt de réception</source>
            <translation>Teslim alan depo</translation>
        </message>
        <message>
            <source>Valider la réception maintenant (entrée en stock)</source>
            <translation>Mal kabulünü şimdi onayla (stoğa giriş)</translation>
        </message>
        <message>
            <source>Créer la réception</source>
            <translation>Mal kabulünü oluştur</translation>
        </message>
        <message>
            <source>Une réception brouillon existe déjà pour cette commande. La valider maintenant met le stock à jour.</source>
            <translation>Bu sipariş için taslak bir mal kabulü zaten var. Şimdi onaylamak stoğu günceller.</translation>
        </message>
        <message>
            <source>Réception en attente</source>
            <translation>Mal kabulü bekliyor</translation>
        </message>
        <message>
            <source>Valider la réception</source>
            <translation>Mal kabulünü onayla</translation>
        </message>
        <message>
            <source>Réception validée</source>
            <translation>Mal kabulü onaylandı</translation>
        </message>
        <message>
            <source>Rien à réceptionner</source>
            <translation>Teslim alınacak bir şey yok</translation>
        </message>
        <message>
            <source>GRN créé</source>
            <translation>GRN oluşturuldu</translation>
        </message>
        <message>
            <source>GRN créé et validé</source>
            <translation>GRN oluşturuldu ve onaylandı</translation>
        </message>
        <message>
            <source>Statut mis à jour</source>
            <translation>Durum güncellendi</translation>
        </message>
        <message>
            <source>Cette commande fournisseur sera annulée.</source>
            <translation>Bu tedarikçi siparişi iptal edilecek.</translation>
        </message>
        <message>
            <source>Annuler la commande ?</source>
            <translation>Sipariş iptal edilsin mi?</translation>
        </message>
        <message>
            <source>Commande annulée</source>
            <translation>Sipariş iptal edildi</translation>
        </message>
        <message>
            <source>Tél. fournisseur</source>
            <translation>Tedarikçi tel.</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Çalışan</translation>
        </message>
        <message>
            <source>Date commande</source>
            <translation>Sipariş tarihi</translation>
        </message>
        <message>
            <source>Livraison prévue</source>
            <translation>Beklenen teslimat</translation>
        </message>
        <message>
            <source>Reçu le</source>
            <translation>Teslim alındı</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Ödenen</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Kalan borç</translation>
        </message>
        <message>
            <source>Réception partielle</source>
            <translation>Kısmi teslim alma</translation>
        </message>
        <message>
            <source>Réception complète</source>
            <translation>Tam teslim alma</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>Ürün yok</translation>
        </message>
        <message>
            <source>Qté </source>
            <translation>Adet </translation>
        </message>
        <message>
            <source>Reçu </source>
            <translation>Teslim alınan </translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Tedarikçi</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>İndirim</translation>
        </message>
        <message>
            <source>Envoyer</source>
            <translation>Gönder</translation>
        </message>
        <message>
            <source>Attendu : %1</source>
            <translation>Beklenen: %1</translation>
        </message>
        <message>
            <source>Articles (%1)</source>
            <translation>Ürünler (%1)</translation>
        </message>
    </context>
    <context>
        <name>PurchaseFormSheet</name>
        <message>
            <source>Choisissez un fournisseur</source>
            <translation>Bir tedarikçi seçin</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit</source>
            <translation>En az bir ürün ekleyin</translation>
        </message>
        <message>
            <source>Quantité invalide pour « %1 »</source>
            <translation>“%1” için geçersiz miktar</translation>
        </message>
        <message>
            <source>Coût unitaire invalide pour « %1 »</source>
            <translation>“%1” için geçersiz birim maliyet</translation>
        </message>
        <message>
            <source>Nouvelle commande</source>
            <translation>Yeni sipariş</translation>
        </message>
        <message>
            <source>Recherche, scan code-barres, photos produit</source>
            <translation>Arama, barkod okutma, ürün fotoğrafları</translation>
        </message>
        <message>
            <source>Fournisseur &amp; livraison</source>
            <translation>Tedarikçi ve teslimat</translation>
        </message>
        <message>
            <source>Sélectionner un fournisseur</source>
            <translation>Tedarikçi seçin</translation>
        </message>
        <message>
            <source>Choisir un fournisseur</source>
            <translation>Tedarikçi seçin</translation>
        </message>
        <message>
            <source>— Toutes / entreprise</source>
            <translation>— Tümü / şirket</translation>
        </message>
        <message>
            <source>Boutique (optionnel)</source>
            <translation>Mağaza (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Boutique de réception</source>
            <translation>Teslim alan mağaza</translation>
        </message>
        <message>
            <source>Réception prévue</source>
            <translation>Beklenen teslim alma</translation>
        </message>
        <message>
            <source>Choisir une date</source>
            <translation>Tarih seçin</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Ad, SKU, barkod…</translation>
        </message>
        <message>
            <source>Sous-total HT</source>
            <translation>Ara toplam (vergi hariç)</translation>
        </message>
        <message>
            <source>Total TTC</source>
            <translation>Toplam (vergi dahil)</translation>
        </message>
        <message>
            <source>Créer la commande</source>
            <translation>Siparişi oluştur</translation>
        </message>
        <message>
            <source>Création…</source>
            <translation>Oluşturuluyor…</translation>
        </message>
        <message>
            <source>Coût ref. </source>
            <translation>Ref. maliyet </translation>
        </message>
        <message>
            <source>Scannez un code-barres ou recherchez un produit, puis touchez une ligne pour l'ajouter.</source>
            <translation>Bir barkod okutun veya ürün arayın, sonra eklemek için bir satıra dokunun.</translation>
        </message>
        <message>
            <source>Qté commandée</source>
            <translation>Sipariş edilen adet</translation>
        </message>
        <message>
            <source>Coût unit.</source>
            <translation>Birim maliyet</translation>
        </message>
        <message>
            <source>Saisissez au moins 2 caractères</source>
            <translation>En az 2 karakter girin</translation>
        </message>
        <message>
            <source>Recherche impossible</source>
            <translation>Arama yapılamadı</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Ürün bulunamadı</translation>
        </message>
        <message>
            <source>Code scanné invalide</source>
            <translation>Okutulan kod geçersiz</translation>
        </message>
        <message>
            <source>Aucun produit trouvé pour ce code</source>
            <translation>Bu kod için ürün bulunamadı</translation>
        </message>
        <message>
            <source>Produit déjà dans la commande</source>
            <translation>Ürün zaten siparişte</translation>
        </message>
        <message>
            <source>Ajouté : </source>
            <translation>Eklendi: </translation>
        </message>
        <message>
            <source>Choisir un produit</source>
            <translation>Ürün seçin</translation>
        </message>
        <message>
            <source>Commande créée</source>
            <translation>Sipariş oluşturuldu</translation>
        </message>
        <message>
            <source>Erreur lors de la création</source>
            <translation>Oluşturma sırasında hata</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Tedarikçi</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Ara</translation>
        </message>
        <message>
            <source>Notes internes…</source>
            <translation>Dahili notlar…</translation>
        </message>
        <message>
            <source>%1 ligne(s) · %2</source>
            <translation>%1 satır · %2</translation>
        </message>
        <message>
            <source>Ligne : %1</source>
            <translation>Satır: %1</translation>
        </message>
        <message>
            <source>Seuil min. %1</source>
            <translation>Min. eşik %1</translation>
        </message>
    </context>
    <context>
        <name>PurchaseStockSnapshot</name>
        <message>
            <source>Stock non suivi</source>
            <translation>Stok takip edilmiyor</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Düşük stok</translation>
        </message>
        <message>
            <source>En stock</source>
            <translation>Stokta</translation>
        </message>
        <message>
            <source>Stock boutique</source>
            <translation>Mağaza stoku</translation>
        </message>
        <message>
            <source>Suivi stock</source>
            <translation>Stok takibi</translation>
        </message>
        <message>
            <source>Désactivé</source>
            <translation>Kapalı</translation>
        </message>
        <message>
            <source>Stock total</source>
            <translation>Toplam stok</translation>
        </message>
        <message>
            <source>Stock global</source>
            <translation>Toplam stok</translation>
        </message>
        <message>
            <source>Après commande</source>
            <translation>Siparişten sonra</translation>
        </message>
        <message>
            <source>Stock : </source>
            <translation>Stok: </translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Stokta yok</translation>
        </message>
        <message>
            <source>Seuil alerte</source>
            <translation>Uyarı eşiği</translation>
        </message>
        <message>
            <source>Stock %1</source>
            <translation>%1 stoku</translation>
        </message>
    </context>
    <context>
        <name>PurchasesFiltersSheet</name>
        <message>
            <source>Filtres achats</source>
            <translation>Satın alma filtreleri</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Tedarikçi</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Çalışan</translation>
        </message>
        <message>
            <source>Date début (AAAA-MM-JJ)</source>
            <translation>Başlangıç tarihi (YYYY-AA-GG)</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Bitiş tarihi</translation>
        </message>
        <message>
            <source>Total min</source>
            <translation>Minimum toplam</translation>
        </message>
        <message>
            <source>Total max</source>
            <translation>Maksimum toplam</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Sıfırla</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Uygula</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
    </context>
    <context>
        <name>PurchasesFormat</name>
        <message>
            <source>Brouillon</source>
            <translation>Taslak</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Gönderildi</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Kısmi</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Alındı</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>İptal edildi</translation>
        </message>
        <message>
            <source>Ouvert</source>
            <translation>Açık</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>Devam ediyor</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
    </context>
    <context>
        <name>PurchasesScreen</name>
        <message>
            <source>Panier moyen · Tous statuts</source>
            <translation>Ortalama sepet · Tüm durumlar</translation>
        </message>
        <message>
            <source>Reçus · Partiels: %1</source>
            <translation>Alındı · Kısmi: %1</translation>
        </message>
        <message>
            <source>En cours · Annulés: %1</source>
            <translation>Devam ediyor · İptal edildi: %1</translation>
        </message>
        <message>
            <source>Aucun fournisseur disponible</source>
            <translation>Tedarikçi yok</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Satın almalar</translation>
        </message>
        <message>
            <source>Commandes, réceptions et suivi fournisseurs.</source>
            <translation>Siparişler, makbuzlar ve tedarikçi takibi.</translation>
        </message>
        <message>
            <source>N° commande, fournisseur…</source>
            <translation>Sipariş no., tedarikçi…</translation>
        </message>
        <message>
            <source>Commandes fournisseurs</source>
            <translation>Tedarikçi siparişleri</translation>
        </message>
        <message>
            <source>Aucune commande fournisseur</source>
            <translation>Tedarikçi siparişi yok</translation>
        </message>
        <message>
            <source>Créez votre première commande : scan, recherche produit, photos.</source>
            <translation>İlk siparişinizi oluşturun: tarama, ürün arama, fotoğraflar.</translation>
        </message>
        <message>
            <source>Impossible de charger les achats.</source>
            <translation>Satın alınanlar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Taslak</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Gönderildi</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Kısmi</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Alındı</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>İptal edildi</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Yeni</translation>
        </message>
        <message>
            <source>Réinitialiser les filtres</source>
            <translation>Filtreleri sıfırla</translation>
        </message>
        <message>
            <source>Nouvelle commande</source>
            <translation>Yeni sipariş</translation>
        </message>
        <message>
            <source>Aucun achat pour ces critères</source>
            <translation>Bu kriterlere göre satın alma yok</translation>
        </message>
        <message>
            <source>Modifiez la recherche ou les filtres.</source>
            <translation>Aramanızı veya filtrelerinizi değiştirin.</translation>
        </message>
        <message>
            <source>Total achats · 1 commande</source>
            <comment>Total purchases · 1 order</comment>
            <translation>Toplam satın alma · 1 sipariş</translation>
        </message>
        <message>
            <source>Total achats · %1 commandes</source>
            <comment>Total purchases · %1 orders</comment>
            <translation>Toplam satın alma · %1 sipariş</translation>
        </message>
        <message>
            <source>1 achat</source>
            <translation>1 satın alma</translation>
        </message>
        <message>
            <source>%1 achats</source>
            <translation>%1 satın alma</translation>
        </message>
    </context>
    <context>
        <name>PushNotificationsScreen</name>
        <message>
            <source>Push FCM / APNs</source>
            <translation>FCM / APNs anlık bildirim</translation>
        </message>
        <message>
            <source>Appareils et notifications test</source>
            <translation>Cihazlar ve test bildirimleri</translation>
        </message>
        <message>
            <source>Aucun appareil enregistré — reconnectez-vous</source>
            <translation>Kayıtlı cihaz yok — yeniden oturum açın</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Appareils</source>
            <translation>Cihazlar</translation>
        </message>
        <message>
            <source>Avec token</source>
            <translation>Token'lı</translation>
        </message>
        <message>
            <source>Test : verrouillez l'écran ou passez l'app en arrière-plan, puis envoyez le test.</source>
            <translation>Test: ekranı kilitleyin veya uygulamayı arka plana alın, sonra testi gönderin.</translation>
        </message>
        <message>
            <source>Push envoyé — mettez l'app en arrière-plan</source>
            <translation>Bildirim gönderildi — uygulamayı arka plana alın</translation>
        </message>
        <message>
            <source>Token enregistré serveur</source>
            <translation>Token sunucuda kayıtlı</translation>
        </message>
        <message>
            <source>Sans token</source>
            <translation>Token yok</translation>
        </message>
        <message>
            <source>Envoyer un test</source>
            <translation>Test gönder</translation>
        </message>
        <message>
            <source>← Retour</source>
            <translation>← Geri</translation>
        </message>
        <message>
            <source>Appareil</source>
            <translation>Cihaz</translation>
        </message>
        <message>
            <source>Push actif</source>
            <translation>Bildirim etkin</translation>
        </message>
        <message>
            <source>Test en cours…</source>
            <translation>Test sürüyor…</translation>
        </message>
    </context>
    <context>
        <name>PutawayScreen</name>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Mise en rayon</source>
            <translation>Rafa yerleştirme</translation>
        </message>
        <message>
            <source>Rechercher une liste…</source>
            <translation>Liste ara…</translation>
        </message>
        <message>
            <source>Aucune liste de mise en rayon</source>
            <translation>Yerleştirme listesi yok</translation>
        </message>
        <message>
            <source>À faire</source>
            <translation>Bekliyor</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>Devam ediyor</translation>
        </message>
        <message>
            <source>Terminée</source>
            <translation>Tamamlandı</translation>
        </message>
        <message>
            <source>Rangez les réceptions en emplacements</source>
            <translation>Malları gözlere yerleştirin</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Satırlar</translation>
        </message>
        <message>
            <source>Démarrer</source>
            <translation>Başlat</translation>
        </message>
        <message>
            <source>Terminer la liste</source>
            <translation>Listeyi bitir</translation>
        </message>
        <message>
            <source>Aucune ligne</source>
            <translation>Satır yok</translation>
        </message>
        <message>
            <source>Emplacement</source>
            <translation>Göz</translation>
        </message>
        <message>
            <source>Progression</source>
            <translation>İlerleme</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Liste introuvable</source>
            <translation>Liste bulunamadı</translation>
        </message>
        <message>
            <source>Tap = ranger · appui long = emplacement</source>
            <translation>Dokun = yerleştir · uzun bas = konum</translation>
        </message>
    </context>
    <context>
        <name>ReceiptHtmlPreview</name>
        <message>
            <source>Aperçu du ticket</source>
            <translation>Fiş önizlemesi</translation>
        </message>
        <message>
            <source>Impossible de charger le reçu.</source>
            <translation>Fiş yüklenemedi.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
    </context>
    <context>
        <name>ReceiptPrintService</name>
        <message>
            <source>Impossible de charger le ticket</source>
            <translation>Fiş yüklenemedi</translation>
        </message>
        <message>
            <source>Impression non disponible sur cet appareil</source>
            <translation>Bu cihazda yazdırma kullanılamıyor</translation>
        </message>
        <message>
            <source>Erreur lors de l'impression</source>
            <translation>Yazdırma hatası</translation>
        </message>
        <message>
            <source>Impossible de charger le PDF facture</source>
            <translation>Fatura PDF yüklenemedi</translation>
        </message>
    </context>
    <context>
        <name>ReceiptViewerScreen</name>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Belge paylaşılamadı</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le reçu</source>
            <translation>Fiş açılamadı</translation>
        </message>
        <message>
            <source>Reçu vente</source>
            <translation>Satış fişi</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
        <message>
            <source>Navigateur</source>
            <translation>Tarayıcı</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Paylaş</translation>
        </message>
        <message>
            <source>Imprimer le ticket</source>
            <translation>Fişi yazdır</translation>
        </message>
        <message>
            <source>Format A4</source>
            <translation>A4 biçimi</translation>
        </message>
        <message>
            <source>Format thermique %1 mm</source>
            <translation>Termal biçim %1 mm</translation>
        </message>
        <message>
            <source>Échec impression</source>
            <translation>Yazdırma başarısız</translation>
        </message>
        <message>
            <source>Ticket %1</source>
            <translation>Fiş %1</translation>
        </message>
    </context>
    <context>
        <name>RecordPage</name>
        <message>
            <source>Actualiser</source>
            <translation>Yenile</translation>
        </message>
    </context>
    <context>
        <name>ReportChartWidgets</name>
        <message>
            <source>Aucune donnée sur la période</source>
            <translation>Bu dönem için veri yok</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Veri yok</translation>
        </message>
    </context>
    <context>
        <name>ReportPdfSheet</name>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Belge paylaşılamadı</translation>
        </message>
        <message>
            <source>Exports PDF</source>
            <translation>PDF dışa aktarımları</translation>
        </message>
        <message>
            <source>Aperçu A4 in-app, impression et partage</source>
            <translation>Uygulama içi A4 önizleme, yazdırma ve paylaşım</translation>
        </message>
        <message>
            <source>Logo, en-tête et pied de page entreprise inclus.</source>
            <translation>Şirket logosu, üst bilgi ve alt bilgi dahil.</translation>
        </message>
        <message>
            <source>Aperçu A4</source>
            <translation>A4 önizleme</translation>
        </message>
        <message>
            <source>Partager PDF</source>
            <translation>PDF paylaş</translation>
        </message>
        <message>
            <source>Imprimer A4</source>
            <translation>A4 yazdır</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Yazdırma başlatıldı</translation>
        </message>
        <message>
            <source>Échec impression</source>
            <translation>Yazdırma başarısız</translation>
        </message>
    </context>
    <context>
        <name>ReportViewerScreen</name>
        <message>
            <source>Impossible de charger les rapports.</source>
            <translation>Raporlar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Belge paylaşılamadı</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Yazdırma başlatıldı</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
        <message>
            <source>Format A4</source>
            <translation>A4 formatı</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Paylaş</translation>
        </message>
        <message>
            <source>Imprimer A4</source>
            <translation>A4 yazdır</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Partager PDF</source>
            <translation>PDF paylaş</translation>
        </message>
        <message>
            <source>Imprimer PDF</source>
            <translation>PDF yazdır</translation>
        </message>
        <message>
            <source>Échec impression</source>
            <translation>Yazdırma başarısız</translation>
        </message>
    </context>
    <context>
        <name>ReportsActivityBadge</name>
        <message>
            <source>Vente</source>
            <translation>Vente</translation>
        </message>
        <message>
            <source>Achat</source>
            <translation>Achat</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Dépense</translation>
        </message>
    </context>
    <context>
        <name>ReportsLabels</name>
        <message>
            <source>Brouillon</source>
            <translation>Taslak</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Gönderildi</translation>
        </message>
        <message>
            <source>Vu</source>
            <translation>Görüntülendi</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Ücretli</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Kısmi</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>vadesi geçmiş</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>İptal edildi</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Ücretli</translation>
        </message>
        <message>
            <source>Impayée</source>
            <translation>ödenmemiş</translation>
        </message>
        <message>
            <source>Partielle</source>
            <translation>Kısmi</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>Terminée</source>
            <translation>Tamamlandı</translation>
        </message>
        <message>
            <source>Annulée</source>
            <translation>İptal edildi</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Nakit</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Kart</translation>
        </message>
        <message>
            <source>Mobile money</source>
            <translation>Mobil para</translation>
        </message>
        <message>
            <source>Virement</source>
            <translation>Banka havalesi</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Çek</translation>
        </message>
        <message>
            <source>Bon d'achat</source>
            <translation>Kupon</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Diğer</translation>
        </message>
        <message>
            <source>Toute la période</source>
            <translation>Tüm dönem</translation>
        </message>
        <message>
            <source>Jusqu'au %1</source>
            <translation>%1 tarihine kadar</translation>
        </message>
        <message>
            <source>Depuis %1</source>
            <translation>%1 tarihinden beri</translation>
        </message>
    </context>
    <context>
        <name>ReportsScreen</name>
        <message>
            <source>Filtres des rapports</source>
            <translation>Rapor filtreleri</translation>
        </message>
        <message>
            <source>Période et boutique — appliqués aux KPI, graphiques et PDF.</source>
            <translation>Dönem ve mağaza — KPI'lara, grafiklere ve PDF'ye uygulanır.</translation>
        </message>
        <message>
            <source>Date début</source>
            <translation>Başlangıç tarihi</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Bitiş tarihi</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Toutes boutiques</source>
            <translation>Tüm mağazalar</translation>
        </message>
        <message>
            <source>Appliquer les filtres</source>
            <translation>Filtreleri uygula</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Impossible de charger les rapports.</source>
            <translation>Raporlar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Chiffre d'affaires (ventes)</source>
            <translation>Gelir (satış)</translation>
        </message>
        <message>
            <source>Montant total des ventes sur la période filtrée</source>
            <translation>Filtrelenen döneme ait toplam satış tutarı</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Toplanan</translation>
        </message>
        <message>
            <source>Indicateurs clés</source>
            <translation>Temel göstergeler</translation>
        </message>
        <message>
            <source>Lecture rapide de la santé financière</source>
            <translation>Finansal sağlığın hızlı okunması</translation>
        </message>
        <message>
            <source>Encaissements</source>
            <translation>Koleksiyonlar</translation>
        </message>
        <message>
            <source>Reste à encaisser</source>
            <translation>Toplanacak kalan</translation>
        </message>
        <message>
            <source>Ventes non encore payées</source>
            <translation>Satışlar henüz ödenmedi</translation>
        </message>
        <message>
            <source>Marge brute</source>
            <translation>Brüt kar marjı</translation>
        </message>
        <message>
            <source>CA − coût des ventes</source>
            <translation>Gelir – satışların maliyeti</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Müşteri borçları</translation>
        </message>
        <message>
            <source> client(s) concerné(s)</source>
            <translation> müşteri etkilendi</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Satın almalar</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Giderler</translation>
        </message>
        <message>
            <source>Valorisation stock</source>
            <translation>Hisse senedi değerlemesi</translation>
        </message>
        <message>
            <source>Trésorerie nette</source>
            <translation>Net nakit</translation>
        </message>
        <message>
            <source>Flux encaissé − sorties</source>
            <translation>Nakit girişi – çıkışları</translation>
        </message>
        <message>
            <source>Cohérence financière</source>
            <translation>Finansal tutarlılık</translation>
        </message>
        <message>
            <source>Formules alignées sur la base de données</source>
            <translation>Veritabanıyla uyumlu formüller</translation>
        </message>
        <message>
            <source>Résultat (CA − achats − dépenses)</source>
            <translation>Sonuç (gelir – satın almalar – giderler)</translation>
        </message>
        <message>
            <source>Factures émises</source>
            <translation>Düzenlenen faturalar</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtreler</translation>
        </message>
        <message>
            <source>Soldes clients</source>
            <translation>Müşteri bakiyeleri</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Müşteri</translation>
        </message>
        <message>
            <source>Solde dû</source>
            <translation>Ödenmesi gereken bakiye</translation>
        </message>
        <message>
            <source>Performance ventes</source>
            <translation>Satış performansı</translation>
        </message>
        <message>
            <source>Évolution du chiffre d'affaires</source>
            <translation>Gelir eğilimi</translation>
        </message>
        <message>
            <source>CA — 30 derniers jours</source>
            <translation>Gelir — son 30 gün</translation>
        </message>
        <message>
            <source>Tendance journalière</source>
            <translation>Günlük trend</translation>
        </message>
        <message>
            <source>Total période</source>
            <translation>Dönem toplamı</translation>
        </message>
        <message>
            <source>CA — 12 mois</source>
            <translation>Gelir — 12 ay</translation>
        </message>
        <message>
            <source>Comparaison mensuelle</source>
            <translation>Aylık karşılaştırma</translation>
        </message>
        <message>
            <source>Charges &amp; achats</source>
            <translation>Maliyetler ve satın almalar</translation>
        </message>
        <message>
            <source>Sorties de trésorerie</source>
            <translation>Nakit çıkışları</translation>
        </message>
        <message>
            <source>Achats — 12 mois</source>
            <translation>Satın alımlar — 12 ay</translation>
        </message>
        <message>
            <source>Dépenses — 12 mois</source>
            <translation>Giderler — 12 ay</translation>
        </message>
        <message>
            <source>Produits &amp; stock</source>
            <translation>Ürünler ve stok</translation>
        </message>
        <message>
            <source>Meilleures performances catalogue</source>
            <translation>En iyi katalog performansı</translation>
        </message>
        <message>
            <source>Top produits (quantité)</source>
            <translation>En iyi ürünler (miktar)</translation>
        </message>
        <message>
            <source>Articles les plus vendus</source>
            <translation>En çok satan ürünler</translation>
        </message>
        <message>
            <source>Top produits (CA)</source>
            <translation>En iyi ürünler (gelir)</translation>
        </message>
        <message>
            <source>Contribution au chiffre d'affaires</source>
            <translation>Gelir katkısı</translation>
        </message>
        <message>
            <source>État du stock</source>
            <translation>Stok durumu</translation>
        </message>
        <message>
            <source>OK · Stock bas · Rupture</source>
            <translation>Tamam · Düşük stok · Stokta yok</translation>
        </message>
        <message>
            <source>Répartitions</source>
            <translation>Arızalar</translation>
        </message>
        <message>
            <source>Modes de paiement et facturation</source>
            <translation>Ödeme yöntemleri ve faturalandırma</translation>
        </message>
        <message>
            <source>Modes de paiement</source>
            <translation>Ödeme yöntemleri</translation>
        </message>
        <message>
            <source>Statuts des factures</source>
            <translation>Fatura durumları</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Etkinlik günlüğü</translation>
        </message>
        <message>
            <source>Dernières opérations enregistrées dans Corvanta</source>
            <translation>Corvanta'da kaydedilen son işlemler</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Son satışlar</translation>
        </message>
        <message>
            <source>Aucune vente récente.</source>
            <translation>Yakın zamanda satış yok.</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source> · Paiement : </source>
            <translation> · Ödeme: </translation>
        </message>
        <message>
            <source>Derniers achats</source>
            <translation>En son satın alınanlar</translation>
        </message>
        <message>
            <source>Aucun achat récent</source>
            <translation>Yakın zamanda satın alma yok</translation>
        </message>
        <message>
            <source>Commande</source>
            <translation>Sipariş</translation>
        </message>
        <message>
            <source> · Statut : </source>
            <translation> · Durum: </translation>
        </message>
        <message>
            <source>Dernières dépenses</source>
            <translation>Son masraflar</translation>
        </message>
        <message>
            <source>Aucune dépense récente</source>
            <translation>Yakın zamanda harcama yok</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Gider</translation>
        </message>
        <message>
            <source>Enregistrée</source>
            <translation>Kaydedildi</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Veri yok</translation>
        </message>
        <message>
            <source>%1 % du CA encaissé</source>
            <translation>Gelirin %%1 kadarı tahsil edildi</translation>
        </message>
        <message numerus="yes">
            <source>%n compte(s) avec solde</source>
            <translation>
                <numerusform>Bakiyesi olan %n hesap</numerusform>
            </translation>
        </message>
        <message>
            <source>Synthèse</source>
            <translation>Özet</translation>
        </message>
        <message>
            <source>Graphiques</source>
            <translation>Grafikler</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Etkinlik</translation>
        </message>
        <message>
            <source>ANALYSE FINANCIÈRE</source>
            <translation>FİNANSAL ANALİZ</translation>
        </message>
        <message>
            <source>Rapports &amp; Analyses</source>
            <translation>Raporlar ve Analizler</translation>
        </message>
        <message>
            <source>Vue claire de votre performance, trésorerie et activité.</source>
            <translation>Performansınızın, nakit durumunuzun ve etkinliğinizin net görünümü.</translation>
        </message>
        <message>
            <source>Export PDF</source>
            <translation>PDF dışa aktar</translation>
        </message>
        <message>
            <source>Résultat positif sur la période</source>
            <translation>Dönem için olumlu sonuç</translation>
        </message>
        <message>
            <source>Résultat négatif sur la période</source>
            <translation>Dönem için olumsuz sonuç</translation>
        </message>
        <message>
            <source>Marge nette estimée : %1 % du CA</source>
            <translation>Tahmini net marj: %1 % (ciroya göre)</translation>
        </message>
        <message>
            <source>Période</source>
            <translation>Dönem</translation>
        </message>
        <message>
            <source>7 jours</source>
            <translation>7 gün</translation>
        </message>
        <message>
            <source>30 jours</source>
            <translation>30 gün</translation>
        </message>
        <message>
            <source>Ce mois</source>
            <translation>Bu ay</translation>
        </message>
        <message>
            <source>Personnalisé</source>
            <translation>Özel</translation>
        </message>
        <message>
            <source>Aucune donnée sur la période</source>
            <translation>Bu dönem için veri yok</translation>
        </message>
        <message>
            <source>Tout</source>
            <translation>Hepsi</translation>
        </message>
    </context>
    <context>
        <name>RolesPermissionsScreen</name>
        <message>
            <source>Rôles &amp; permissions</source>
            <translation>Roller ve izinler</translation>
        </message>
        <message>
            <source>Impossible de charger les rôles.</source>
            <translation>Roller yüklenemiyor.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Yenile</translation>
        </message>
        <message>
            <source>Permissions enregistrées</source>
            <translation>İzinler kaydedildi</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Les modifications s'appliquent à votre entreprise uniquement. Assignez un rôle à chaque employé depuis la fiche employé.</source>
            <translation>Değişiklikler yalnızca şirketiniz için geçerlidir. Çalışan profilinden her çalışana bir rol atayın.</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Rol</translation>
        </message>
        <message>
            <source>Enregistrer ce rôle</source>
            <translation>Bu rolü kaydet</translation>
        </message>
    </context>
    <context>
        <name>SaleDetailScreen</name>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Belge paylaşılamadı</translation>
        </message>
        <message>
            <source>Retour enregistré</source>
            <translation>İade kaydedildi</translation>
        </message>
        <message>
            <source>Reprise POS indisponible</source>
            <translation>POS'ta devam ettirilemiyor</translation>
        </message>
        <message>
            <source> copié</source>
            <translation> kopyalandı</translation>
        </message>
        <message>
            <source>Reçu vente</source>
            <translation>Satış fişi</translation>
        </message>
        <message>
            <source>Chargement du ticket…</source>
            <translation>Fiş yükleniyor…</translation>
        </message>
        <message>
            <source>Imprimer le ticket</source>
            <translation>Fişi yazdır</translation>
        </message>
        <message>
            <source>Partager le ticket (PDF)</source>
            <translation>Fişi paylaş (PDF)</translation>
        </message>
        <message>
            <source>Voir le reçu dans l'app</source>
            <translation>Fişi uygulamada görüntüle</translation>
        </message>
        <message>
            <source>Détail vente</source>
            <translation>Satış ayrıntıları</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Ödendi</translation>
        </message>
        <message>
            <source>Rendu</source>
            <translation>Para üstü</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Kalan tutar</translation>
        </message>
        <message>
            <source>Montant total</source>
            <translation>Toplam tutar</translation>
        </message>
        <message>
            <source>Ouvrir dans le navigateur</source>
            <translation>Tarayıcıda aç</translation>
        </message>
        <message>
            <source>Enregistrer un retour</source>
            <translation>İade kaydet</translation>
        </message>
        <message>
            <source>Reprendre au POS</source>
            <translation>POS'ta devam ettir</translation>
        </message>
        <message>
            <source>Dernière impression : </source>
            <translation>Son yazdırma: </translation>
        </message>
        <message>
            <source>Actions</source>
            <translation>Eylemler</translation>
        </message>
        <message>
            <source>Aucun client</source>
            <translation>Müşteri yok</translation>
        </message>
        <message>
            <source>Appeler</source>
            <translation>Ara</translation>
        </message>
        <message>
            <source>Impossible d'appeler ce numéro</source>
            <translation>Bu numara aranamıyor</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir l'email</source>
            <translation>E-posta açılamıyor</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Müşteri</translation>
        </message>
        <message>
            <source>Vendeur</source>
            <translation>Satıcı</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Tarih</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Kaynak</translation>
        </message>
        <message>
            <source>UUID</source>
            <translation>UUID</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>İndirim</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Bilgi</translation>
        </message>
        <message>
            <source>Articles (</source>
            <translation>Ürünler (</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Remise ligne : </source>
            <translation>Satır indirimi: </translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Ara toplam</translation>
        </message>
        <message>
            <source>Remise totale</source>
            <translation>Toplam indirim</translation>
        </message>
        <message>
            <source>Taxes</source>
            <translation>Vergiler</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Résumé financier</source>
            <translation>Finansal özet</translation>
        </message>
        <message>
            <source>Aucun paiement enregistré.</source>
            <translation>Kayıtlı ödeme yok.</translation>
        </message>
        <message>
            <source>Réf : </source>
            <translation>Referans: </translation>
        </message>
        <message>
            <source>Paiements (</source>
            <translation>Ödemeler (</translation>
        </message>
        <message>
            <source>Retours : −</source>
            <translation>İadeler: −</translation>
        </message>
        <message>
            <source> · Net : </source>
            <translation> · Net: </translation>
        </message>
        <message>
            <source>Vente introuvable</source>
            <translation>Satış bulunamadı</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>İade</translation>
        </message>
        <message>
            <source>Historique retours</source>
            <translation>İade geçmişi</translation>
        </message>
        <message>
            <source>N° vente</source>
            <translation>Satış no.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Yenile</translation>
        </message>
    </context>
    <context>
        <name>SaleReturnFormSheet</name>
        <message>
            <source>Demande client</source>
            <translation>Müşteri isteği</translation>
        </message>
        <message>
            <source>Produit défectueux</source>
            <translation>Arızalı ürün</translation>
        </message>
        <message>
            <source>Mauvais article</source>
            <translation>Yanlış ürün</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Diğer</translation>
        </message>
        <message>
            <source>Retour vente</source>
            <translation>Satış iadesi</translation>
        </message>
        <message>
            <source>Chargement…</source>
            <translation>Yükleniyor…</translation>
        </message>
        <message>
            <source>Impossible de charger</source>
            <translation>Yüklenemiyor</translation>
        </message>
        <message>
            <source>Vente </source>
            <translation>Satış </translation>
        </message>
        <message>
            <source>Aucun article restant à retourner</source>
            <translation>İade edilecek ürün kalmadı</translation>
        </message>
        <message>
            <source>Total vente</source>
            <translation>Satış toplamı</translation>
        </message>
        <message>
            <source>Déjà retourné</source>
            <translation>Zaten iade edildi</translation>
        </message>
        <message>
            <source>Net actuel</source>
            <translation>Mevcut net</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Kalan tutar</translation>
        </message>
        <message>
            <source>Motif</source>
            <translation>Sebep</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notlar (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Tout sélectionner</source>
            <translation>Tümünü seç</translation>
        </message>
        <message>
            <source>Articles achetés</source>
            <translation>Satın alınan ürünler</translation>
        </message>
        <message>
            <source>Restitution</source>
            <translation>İade yöntemi</translation>
        </message>
        <message>
            <source>Réintégrer au stock</source>
            <translation>Stoğa geri al</translation>
        </message>
        <message>
            <source>Les quantités retournées seront ajoutées à l'inventaire</source>
            <translation>İade edilen miktarlar stoğa geri eklenecek</translation>
        </message>
        <message>
            <source>Récapitulatif</source>
            <translation>Özet</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Montant remboursé</source>
            <translation>Geri ödeme tutarı</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Yöntem</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stok</translation>
        </message>
        <message>
            <source>Le reçu et le détail vente seront mis à jour automatiquement.</source>
            <translation>Fiş ve satış ayrıntısı otomatik olarak güncellenecek.</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Max</source>
            <translation>Tümü</translation>
        </message>
        <message>
            <source>Acheté : </source>
            <translation>Satın alınan: </translation>
        </message>
        <message>
            <source> · Restant : </source>
            <translation> · Kalan: </translation>
        </message>
        <message>
            <source>Prix unit. retour : </source>
            <translation>Birim iade fiyatı: </translation>
        </message>
        <message>
            <source> ligne</source>
            <translation> satır</translation>
        </message>
        <message>
            <source> lignes</source>
            <translation> satır</translation>
        </message>
        <message>
            <source>Réintégré</source>
            <translation>Stoğa alındı</translation>
        </message>
        <message>
            <source>Non réintégré</source>
            <translation>Stoğa alınmadı</translation>
        </message>
        <message>
            <source>Enregistrement…</source>
            <translation>Kaydediliyor…</translation>
        </message>
        <message>
            <source>Valider le retour · </source>
            <translation>İadeyi onayla · </translation>
        </message>
        <message>
            <source>Sélectionnez au moins un article à retourner</source>
            <translation>İade edilecek en az bir ürün seçin</translation>
        </message>
        <message>
            <source> ligne</source>
            <comment> line</comment>
            <translation> satır</translation>
        </message>
        <message>
            <source> lignes</source>
            <comment> lines</comment>
            <translation> satır</translation>
        </message>
        <message>
            <source>Enregistrer ce retour ?</source>
            <translation>Bu iade kaydedilsin mi?</translation>
        </message>
        <message>
            <source>Enregistrer le retour</source>
            <translation>İadeyi kaydet</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Nakit</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Kart</translation>
        </message>
        <message>
            <source>Mobile Money</source>
            <translation>Mobile Money</translation>
        </message>
        <message>
            <source>Avoir client</source>
            <translation>Müşteri alacağı</translation>
        </message>
        <message>
            <source>Réduire la dette</source>
            <translation>Borçtan düş</translation>
        </message>
        <message>
            <source>Sans remboursement</source>
            <translation>Geri ödeme yok</translation>
        </message>
    </context>
    <context>
        <name>SaleReturnsScreen</name>
        <message>
            <source>Vente </source>
            <translation>Satış </translation>
        </message>
        <message>
            <source>N° retour ou vente…</source>
            <translation>İade veya satış no.</translation>
        </message>
        <message>
            <source>Aucun retour</source>
            <translation>İade yok</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>İade</translation>
        </message>
        <message>
            <source>Retours vente</source>
            <translation>Satış iadeleri</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Ara</translation>
        </message>
    </context>
    <context>
        <name>SalesLabels</name>
        <message>
            <source>Terminée</source>
            <translation>Tamamlandı</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>Annulée</source>
            <translation>İptal edildi</translation>
        </message>
        <message>
            <source>Partiellement remboursée</source>
            <translation>Kısmen iade edildi</translation>
        </message>
        <message>
            <source>Remboursée</source>
            <translation>İade edildi</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Ödendi</translation>
        </message>
        <message>
            <source>Partielle</source>
            <translation>Kısmi</translation>
        </message>
        <message>
            <source>Impayée</source>
            <translation>Ödenmemiş</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Nakit</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Kart</translation>
        </message>
        <message>
            <source>Mobile Money</source>
            <translation>Mobile Money</translation>
        </message>
        <message>
            <source>Orange Money</source>
            <translation>Orange Money</translation>
        </message>
        <message>
            <source>Virement</source>
            <translation>Banka havalesi</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Çek</translation>
        </message>
        <message>
            <source>Bon</source>
            <translation>Kupon</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Diğer</translation>
        </message>
        <message>
            <source>PayTR</source>
            <translation>PayTR</translation>
        </message>
        <message>
            <source>Stripe</source>
            <translation>Stripe</translation>
        </message>
    </context>
    <context>
        <name>SalesScreen</name>
        <message>
            <source>CA total</source>
            <translation>Toplam gelir</translation>
        </message>
        <message>
            <source>%1 vente</source>
            <translation>%1 satış</translation>
        </message>
        <message>
            <source>Panier moyen</source>
            <translation>Ortalama sepet</translation>
        </message>
        <message>
            <source>Tous statuts</source>
            <translation>Tüm durumlar</translation>
        </message>
        <message>
            <source>Statuts</source>
            <translation>Durumlar</translation>
        </message>
        <message>
            <source>%1 terminées</source>
            <translation>%1 tamamlandı</translation>
        </message>
        <message>
            <source>%1 attente · %2 annul.</source>
            <translation>%1 beklemede · %2 iptal edildi</translation>
        </message>
        <message>
            <source>Paiements</source>
            <translation>Ödemeler</translation>
        </message>
        <message>
            <source>%1 payées</source>
            <translation>%1 ödendi</translation>
        </message>
        <message>
            <source>%1 part. · %2 impay.</source>
            <translation>%1 kısmi · %2 ödenmemiş</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Historique, filtres et suivi des paiements.</source>
            <translation>Geçmiş, filtreler ve ödeme takibi.</translation>
        </message>
        <message>
            <source>Boutique : %1</source>
            <translation>Mağaza: %1</translation>
        </message>
        <message>
            <source>Filtres avancés</source>
            <translation>Gelişmiş filtreler</translation>
        </message>
        <message>
            <source>Statut vente</source>
            <translation>Satış durumu</translation>
        </message>
        <message>
            <source>Statut paiement</source>
            <translation>Ödeme durumu</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Vendeur</source>
            <translation>Satıcı</translation>
        </message>
        <message>
            <source>Moyen de paiement</source>
            <translation>Ödeme yöntemi</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Kaynak</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Date début</source>
            <translation>Başlangıç tarihi</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Bitiş tarihi</translation>
        </message>
        <message>
            <source>Total min</source>
            <translation>Minimum toplam</translation>
        </message>
        <message>
            <source>Total max</source>
            <translation>Maksimum toplam</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Sıfırla</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Uygula</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Müşteriler</translation>
        </message>
        <message>
            <source>Choisir une date</source>
            <translation>Bir tarih seçin</translation>
        </message>
        <message>
            <source>Liste des ventes</source>
            <translation>Satış listesi</translation>
        </message>
        <message>
            <source>Aucune vente trouvée</source>
            <translation>Satış bulunamadı</translation>
        </message>
        <message>
            <source>Impossible de charger les ventes.</source>
            <translation>Satışlar yüklenemiyor.</translation>
        </message>
        <message>
            <source> total</source>
            <translation> toplam</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Makbuz</translation>
        </message>
        <message>
            <source>Terminées</source>
            <translation>Tamamlandı</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>%1 ventes</source>
            <translation>%1 satış</translation>
        </message>
        <message>
            <source>N°, client, vendeur…</source>
            <translation>No, müşteri, satıcı…</translation>
        </message>
        <message>
            <source>Sans client</source>
            <translation>Müşterisiz</translation>
        </message>
        <message>
            <source>Impayées</source>
            <translation>Ödenmemiş</translation>
        </message>
    </context>
    <context>
        <name>ScanCameraScanner</name>
        <message>
            <source>Aucun scanner caméra n'est disponible sur cet appareil.</source>
            <translation>Bu cihazda kamera tarayıcı yok.</translation>
        </message>
    </context>
    <context>
        <name>ScanCameraScreen</name>
        <message>
            <source>Code-barres</source>
            <translation>Barkod</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR kod</translation>
        </message>
        <message>
            <source>Placez le code dans le cadre</source>
            <translation>Kodu çerçevenin içine yerleştirin</translation>
        </message>
        <message>
            <source>Codes EAN / 128 / UPC — recherche produit immédiate</source>
            <translation>EAN / 128 / UPC kodları — anında ürün araması</translation>
        </message>
        <message>
            <source>Détection QR — résultats Corvanta en direct</source>
            <translation>QR algılama — canlı Corvanta sonuçları</translation>
        </message>
    </context>
    <context>
        <name>ScanChoiceSheet</name>
        <message>
            <source>Scanner</source>
            <translation>Tara</translation>
        </message>
        <message>
            <source>Recherche instantanée dans Corvanta</source>
            <translation>Corvanta'da anında arama</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR kod</translation>
        </message>
        <message>
            <source>Produit, ticket vente ou données Corvanta</source>
            <translation>Ürün, satış fişi veya Corvanta verisi</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barkod</translation>
        </message>
        <message>
            <source>La caméra s'ouvre puis les résultats s'affichent automatiquement.</source>
            <translation>Kamera açılır, ardından sonuçlar otomatik olarak görüntülenir.</translation>
        </message>
    </context>
    <context>
        <name>ScanFlow</name>
        <message>
            <source>Code-barres</source>
            <translation>Barkod</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR kod</translation>
        </message>
    </context>
    <context>
        <name>ScreenRegistry</name>
        <message>
            <source>Bientôt disponible</source>
            <translation>Yakında</translation>
        </message>
    </context>
    <context>
        <name>SearchResultsScreen</name>
        <message>
            <source>Recherche intelligente</source>
            <translation>Akıllı arama</translation>
        </message>
        <message>
            <source>Produits, clients, ventes et plus — données Corvanta.</source>
            <translation>Ürünler, müşteriler, satışlar ve daha fazlası — Corvanta verileri.</translation>
        </message>
        <message>
            <source>Correspondances exactes puis élargissement automatique.</source>
            <translation>Tam eşleşmeler, ardından otomatik genişletme.</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>Tara</translation>
        </message>
        <message>
            <source>Aucune correspondance pour « %1 ».</source>
            <translation>« %1 » için eşleşme yok.</translation>
        </message>
        <message>
            <source>Élément non ouvrable sur mobile</source>
            <translation>Öğe mobilde açılamıyor</translation>
        </message>
        <message>
            <source>%1 — ouverture mobile à venir</source>
            <translation>%1 — mobil açılış çok yakında</translation>
        </message>
        <message>
            <source>Modifier la recherche…</source>
            <translation>Aramayı düzenle…</translation>
        </message>
        <message>
            <source>Aucun résultat</source>
            <translation>Sonuç yok</translation>
        </message>
        <message>
            <source>Recherche impossible</source>
            <translation>Arama kullanılamıyor</translation>
        </message>
        <message>
            <source>Résultats</source>
            <translation>Sonuçlar</translation>
        </message>
    </context>
    <context>
        <name>SectorOperationsScreen</name>
        <message>
            <source>Pharmacie</source>
            <translation>Eczane</translation>
        </message>
        <message>
            <source>Ordonnances</source>
            <translation>Reçeteler</translation>
        </message>
        <message>
            <source>RX &amp; délivrance</source>
            <translation>RX ve dağıtım</translation>
        </message>
        <message>
            <source>Médicaments contrôlés</source>
            <translation>Kontrollü ilaçlar</translation>
        </message>
        <message>
            <source>Prescription obligatoire</source>
            <translation>Reçete gerekli</translation>
        </message>
        <message>
            <source>Alertes péremption</source>
            <translation>Son kullanma uyarıları</translation>
        </message>
        <message>
            <source>Config entreprise</source>
            <translation>Şirket ayarları</translation>
        </message>
        <message>
            <source>Rappels produits</source>
            <translation>Ürün geri çağırmaları</translation>
        </message>
        <message>
            <source>Blocage vente actif</source>
            <translation>Aktif satış bloğu</translation>
        </message>
        <message>
            <source>Production</source>
            <translation>Üretim</translation>
        </message>
        <message>
            <source>Nomenclatures</source>
            <translation>Malzeme listesi</translation>
        </message>
        <message>
            <source>Bill of materials</source>
            <translation>Malzeme listesi</translation>
        </message>
        <message>
            <source>Ordres de fab.</source>
            <translation>Mfg. siparişleri</translation>
        </message>
        <message>
            <source>OF &amp; statuts</source>
            <translation>MO ve durumlar</translation>
        </message>
        <message>
            <source>Logistique</source>
            <translation>Lojistik</translation>
        </message>
        <message>
            <source>Prélèvement</source>
            <translation>Toplama</translation>
        </message>
        <message>
            <source>Listes picking</source>
            <translation>Seçim listeleri</translation>
        </message>
        <message>
            <source>Expéditions</source>
            <translation>Gönderiler</translation>
        </message>
        <message>
            <source>Suivi transport</source>
            <translation>Operatör takibi</translation>
        </message>
        <message>
            <source>Opérations métier</source>
            <translation>Sektör operasyonları</translation>
        </message>
        <message>
            <source>Pharmacie, fabrication et expéditions — modules sectoriels</source>
            <translation>Eczacılık, imalat ve sevkiyat — sektör modülleri</translation>
        </message>
        <message>
            <source>Rechercher…</source>
            <translation>Ara…</translation>
        </message>
        <message>
            <source>Aucun enregistrement</source>
            <translation>Kayıt yok</translation>
        </message>
        <message>
            <source>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</source>
            <translation>Web panelinden veri oluşturun veya senkronizasyonu bekleyin.</translation>
        </message>
        <message>
            <source>Chargement impossible.</source>
            <translation>Yüklenemedi.</translation>
        </message>
        <message>
            <source>Enregistrements</source>
            <translation>Kayıtlar</translation>
        </message>
        <message>
            <source>1 enregistrement</source>
            <translation>1 kayıt</translation>
        </message>
        <message>
            <source> enregistrements</source>
            <translation> kayıt</translation>
        </message>
        <message>
            <source>Impossible de charger les paramètres.</source>
            <translation>Ayarlar yüklenemedi.</translation>
        </message>
        <message>
            <source>Alertes actives</source>
            <translation>Uyarılar aktif</translation>
        </message>
        <message>
            <source>Jours avant alerte</source>
            <translation>Uyarıdan önceki günler</translation>
        </message>
        <message>
            <source>E-mails de notification</source>
            <translation>Bildirim e-postaları</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Ayarlar kaydedildi</translation>
        </message>
        <message>
            <source>Impossible d'enregistrer</source>
            <translation>Kaydedilemedi</translation>
        </message>
        <message>
            <source>Journal péremption</source>
            <translation>Son kullanma günlüğü</translation>
        </message>
        <message>
            <source>Historique alertes DLC</source>
            <translation>Son kullanma uyarı geçmişi</translation>
        </message>
        <message>
            <source>Planifié</source>
            <translation>Planlandı</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Depo</translation>
        </message>
        <message>
            <source>Produit fini</source>
            <translation>Bitmiş ürün</translation>
        </message>
        <message>
            <source>+ %1 en stock</source>
            <translation>Stokta + %1</translation>
        </message>
        <message>
            <source>Les composants BOM seront débités et le produit fini crédité en stock.</source>
            <translation>Ürün ağacı bileşenleri stoktan düşülecek, bitmiş ürün stoğa eklenecek.</translation>
        </message>
        <message>
            <source>Passer au statut « %1 ».</source>
            <translation>Durum “%1” olarak değiştirilecek.</translation>
        </message>
        <message>
            <source>Changer le statut ?</source>
            <translation>Durum değiştirilsin mi?</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Onayla</translation>
        </message>
        <message>
            <source>Composants (consommation)</source>
            <translation>Bileşenler (tüketim)</translation>
        </message>
        <message>
            <source>Terminer l’OF ?</source>
            <translation>Üretim emri tamamlansın mı?</translation>
        </message>
        <message>
            <source>pharmacie@exemple.fr, gerant@exemple.fr</source>
            <translation>eczane@ornek.com, mudur@ornek.com</translation>
        </message>
        <message>
            <source>Détail</source>
            <translation>Detay</translation>
        </message>
    </context>
    <context>
        <name>SectorValues</name>
        <message>
            <source>Planifié</source>
            <translation>Planlandı</translation>
        </message>
        <message>
            <source>Terminé</source>
            <translation>Tamamlandı</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>İptal edildi</translation>
        </message>
        <message>
            <source>Produit #</source>
            <translation>Ürün #</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Taslak</translation>
        </message>
        <message>
            <source>Oui</source>
            <translation>Evet</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>Hayır</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>Devam ediyor</translation>
        </message>
    </context>
    <context>
        <name>SecurityIntegrationsScreen</name>
        <message>
            <source>Liste blanche IP</source>
            <translation>IP beyaz listesi</translation>
        </message>
        <message>
            <source>Accès restreint</source>
            <translation>Kısıtlı erişim</translation>
        </message>
        <message>
            <source>Clés API</source>
            <translation>API anahtarları</translation>
        </message>
        <message>
            <source>Intégrations tierces</source>
            <translation>Üçüncü taraf entegrasyonları</translation>
        </message>
        <message>
            <source>Réseau franchise</source>
            <translation>Franchise ağı</translation>
        </message>
        <message>
            <source>Reliez vos sociétés franchiseur / franchisés</source>
            <translation>Franchise veren ve alan şirketleri bağlayın</translation>
        </message>
        <message>
            <source>API IA</source>
            <translation>YZ API</translation>
        </message>
        <message>
            <source>Branchez votre propre endpoint</source>
            <translation>Kendi endpoint’inizi bağlayın</translation>
        </message>
        <message>
            <source>Webhooks</source>
            <translation>Web kancaları</translation>
        </message>
        <message>
            <source>Événements sortants</source>
            <translation>Giden etkinlikler</translation>
        </message>
        <message>
            <source>Sync offline</source>
            <translation>Çevrimdışı senkronizasyon</translation>
        </message>
        <message>
            <source>Journal POS</source>
            <translation>POS günlüğü</translation>
        </message>
        <message>
            <source>Push FCM/APNs</source>
            <translation>FCM/APN'leri ilet</translation>
        </message>
        <message>
            <source>Appareils &amp; test</source>
            <translation>Cihazlar ve test</translation>
        </message>
        <message>
            <source>Sécurité &amp; Intégrations</source>
            <translation>Güvenlik ve Entegrasyonlar</translation>
        </message>
        <message>
            <source>API, webhooks, sync POS et notifications push</source>
            <translation>API, web kancaları, POS senkronizasyonu ve anında bildirimler</translation>
        </message>
        <message>
            <source>Modules</source>
            <translation>Modüller</translation>
        </message>
        <message>
            <source>Accès rapide</source>
            <translation>Hızlı erişim</translation>
        </message>
        <message>
            <source>Choisissez un module</source>
            <translation>Bir modül seçin</translation>
        </message>
    </context>
    <context>
        <name>SecurityPageSupport</name>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
    </context>
    <context>
        <name>SettingsLabels</name>
        <message>
            <source>Commerce détail</source>
            <translation>Perakende</translation>
        </message>
        <message>
            <source>Pharmacie</source>
            <translation>Eczane</translation>
        </message>
        <message>
            <source>Services</source>
            <translation>Hizmetler</translation>
        </message>
        <message>
            <source>Restauration</source>
            <translation>Restoran</translation>
        </message>
        <message>
            <source>Gros / VPC</source>
            <translation>Toptan satış</translation>
        </message>
        <message>
            <source>Industrie</source>
            <translation>İmalat</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Diğer</translation>
        </message>
    </context>
    <context>
        <name>SettingsPanel</name>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Obligatoire</source>
            <translation>Zorunlu</translation>
        </message>
        <message>
            <source>Impossible de charger les paramètres.</source>
            <translation>Ayarlar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Ayarlar kaydedildi</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Annuler les modifications</source>
            <translation>Geri al</translation>
        </message>
    </context>
    <context>
        <name>SettingsPanels</name>
        <message>
            <source>Échec</source>
            <translation>Başarısızlık</translation>
        </message>
        <message>
            <source>Politique de sécurité</source>
            <translation>Güvenlik politikası</translation>
        </message>
        <message>
            <source>Ces options s'appliquent à tous les employés de l'entreprise.</source>
            <translation>Bu seçenekler tüm şirket çalışanları için geçerlidir.</translation>
        </message>
        <message>
            <source>OTP à la connexion</source>
            <translation>Oturum açma sırasında OTP</translation>
        </message>
        <message>
            <source>Vérification sur la nouvelle adresse</source>
            <translation>Yeni adreste doğrulama</translation>
        </message>
        <message>
            <source>Notification à chaque connexion</source>
            <translation>Her oturum açmada bildirim</translation>
        </message>
        <message>
            <source>Google Authenticator pour les employés</source>
            <translation>Çalışanlar için Google Authenticator</translation>
        </message>
        <message>
            <source>Sécurité &amp; Intégrations</source>
            <translation>Güvenlik ve Entegrasyonlar</translation>
        </message>
        <message>
            <source>API, webhooks, sync POS et notifications push</source>
            <translation>API, web kancaları, POS senkronizasyonu ve anında bildirimler</translation>
        </message>
        <message>
            <source>Enregistrer la politique</source>
            <translation>Politikayı kaydet</translation>
        </message>
        <message>
            <source> appliqué</source>
            <translation> uygulandı</translation>
        </message>
        <message>
            <source>Échec sauvegarde politique sécurité</source>
            <translation>Güvenlik politikası kaydedilemedi</translation>
        </message>
        <message>
            <source>Politique de sécurité enregistrée</source>
            <translation>Güvenlik politikası kaydedildi</translation>
        </message>
        <message>
            <source>Fiscalité &amp; TVA</source>
            <translation>Vergi ve KDV</translation>
        </message>
        <message>
            <source>Ces réglages s'appliquent au POS, aux ventes, factures et achats. Utilisez les taux du référentiel pays ou créez vos propres taux ci-dessous.</source>
            <translation>Bu ayarlar POS, satışlar, faturalar ve satın almalar için geçerlidir. Ülke referans oranlarını kullanın veya aşağıda kendi oranlarınızı oluşturun.</translation>
        </message>
        <message>
            <source>Aucun taux disponible. Définissez le pays (onglet Adresse) puis ajoutez un taux personnalisé, ou contactez l'administrateur plateforme.</source>
            <translation>Oran yok. Ülkeyi ayarlayın (Adres sekmesi) ve özel oran ekleyin veya platform yöneticisiyle iletişime geçin.</translation>
        </message>
        <message>
            <source>Mes taux personnalisés</source>
            <translation>Özel oranlarım</translation>
        </message>
        <message>
            <source>Créez vos propres taux TVA / taxes en complément du référentiel pays.</source>
            <translation>Ülke referansına ek olarak kendi KDV/vergi oranlarınızı oluşturun.</translation>
        </message>
        <message>
            <source>Taux par défaut (entreprise)</source>
            <translation>Varsayılan oran (şirket)</translation>
        </message>
        <message>
            <source>Modifier le taux</source>
            <translation>Oranı düzenle</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Ajouter un taux</source>
            <translation>Oran ekle</translation>
        </message>
        <message>
            <source>Taux par défaut du pays</source>
            <translation>Varsayılan ülke oranı</translation>
        </message>
        <message>
            <source>Taux TVA par défaut</source>
            <translation>Varsayılan KDV oranı</translation>
        </message>
        <message>
            <source>Les prix catalogue incluent déjà la TVA</source>
            <translation>Katalog fiyatlarına halihazırda KDV dahildir</translation>
        </message>
        <message>
            <source>Montant TVA visible sur le reçu POS</source>
            <translation>POS makbuzunda görünen KDV tutarı</translation>
        </message>
        <message>
            <source>Détail TVA sur documents</source>
            <translation>Belgelerde KDV dökümü</translation>
        </message>
        <message>
            <source>Nom de la boutique</source>
            <translation>Mağaza adı</translation>
        </message>
        <message>
            <source>Taux spécifique (optionnel)</source>
            <translation>Spesifik oran (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Enregistrer la fiscalité</source>
            <translation>Vergi ayarlarını kaydet</translation>
        </message>
        <message>
            <source>Paramètres fiscaux enregistrés</source>
            <translation>Vergi ayarları kaydedildi</translation>
        </message>
        <message>
            <source>Libellé</source>
            <translation>Etiket</translation>
        </message>
        <message>
            <source>Taux (%)</source>
            <translation>Oran (%)</translation>
        </message>
        <message>
            <source>TVA</source>
            <translation>KDV</translation>
        </message>
        <message>
            <source>Taxe sur ventes</source>
            <translation>Satış vergisi</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Diğer</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Définissez d'abord le pays de l'entreprise (onglet Adresse).</source>
            <translation>Önce şirket ülkesini ayarlayın (Adres sekmesi).</translation>
        </message>
        <message>
            <source>Taux enregistré</source>
            <translation>Oran kaydedildi</translation>
        </message>
        <message>
            <source>Supprimer ce taux personnalisé ?</source>
            <translation>Bu özel oran silinsin mi?</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Taux supprimé</source>
            <translation>Oran silindi</translation>
        </message>
        <message>
            <source>Matériel POS</source>
            <translation>POS donanımı</translation>
        </message>
        <message>
            <source>Scanner code-barres / QR et tiroir-caisse — appliqué au POS mobile et web.</source>
            <translation>Barkod / QR tarayıcı ve para çekmecesi — mobil ve web POS'a uygulanır.</translation>
        </message>
        <message>
            <source>Scanner</source>
            <translation>Tarayıcı</translation>
        </message>
        <message>
            <source>Mode de saisie</source>
            <translation>Giriş modu</translation>
        </message>
        <message>
            <source>Caméra + douchette</source>
            <translation>Kamera + tarayıcı</translation>
        </message>
        <message>
            <source>Caméra mobile</source>
            <translation>Mobil kamera</translation>
        </message>
        <message>
            <source>Douchette USB / Bluetooth (HID)</source>
            <translation>USB / Bluetooth tarayıcı (HID)</translation>
        </message>
        <message>
            <source>Codes acceptés</source>
            <translation>Kabul edilen kodlar</translation>
        </message>
        <message>
            <source>QR et code-barres</source>
            <translation>QR ve barkod</translation>
        </message>
        <message>
            <source>QR uniquement</source>
            <translation>Yalnızca QR</translation>
        </message>
        <message>
            <source>Code-barres uniquement</source>
            <translation>Yalnızca barkod</translation>
        </message>
        <message>
            <source>Ajouter au panier après scan</source>
            <translation>Taramadan sonra sepete ekle</translation>
        </message>
        <message>
            <source>Focus recherche POS (douchette web)</source>
            <translation>POS aramaya odaklan (web tarayıcı)</translation>
        </message>
        <message>
            <source>Tiroir-caisse</source>
            <translation>Para çekmecesi</translation>
        </message>
        <message>
            <source>Activer le tiroir-caisse</source>
            <translation>Para çekmecesini etkinleştir</translation>
        </message>
        <message>
            <source>Ouvrir automatiquement</source>
            <translation>Otomatik aç</translation>
        </message>
        <message>
            <source>Jamais</source>
            <translation>Asla</translation>
        </message>
        <message>
            <source>Vente espèces uniquement</source>
            <translation>Yalnızca nakit satış</translation>
        </message>
        <message>
            <source>Chaque vente</source>
            <translation>Her satış</translation>
        </message>
        <message>
            <source>Broche ESC/POS</source>
            <translation>ESC/POS pini</translation>
        </message>
        <message>
            <source>Broche 2 (standard)</source>
            <translation>Pin 2 (varsayılan)</translation>
        </message>
        <message>
            <source>Broche 5</source>
            <translation>Pin 5</translation>
        </message>
        <message>
            <source>IP imprimante réseau (web POS)</source>
            <translation>Ağ yazıcı IP (web POS)</translation>
        </message>
        <message>
            <source>Port réseau</source>
            <translation>Ağ portu</translation>
        </message>
        <message>
            <source>Mobile : via l'imprimante thermique configurée. Web : IP port 9100 de l'imprimante ESC/POS.</source>
            <translation>Mobil: yapılandırılmış termal yazıcı üzerinden. Web: ESC/POS yazıcı IP port 9100.</translation>
        </message>
        <message>
            <source>Tester l'ouverture</source>
            <translation>Açmayı test et</translation>
        </message>
        <message>
            <source>Enregistrer le matériel POS</source>
            <translation>POS donanımını kaydet</translation>
        </message>
        <message>
            <source>Port réseau : un nombre entier de 1 à 65535</source>
            <translation>Ağ portu: 1 ile 65535 arasında bir tam sayı</translation>
        </message>
        <message>
            <source>Matériel POS enregistré</source>
            <translation>POS donanımı kaydedildi</translation>
        </message>
        <message>
            <source>Impression indisponible — vérifiez l'imprimante dans Réglages &gt; Ticket caisse</source>
            <translation>Yazdırma kullanılamıyor — Ayarlar &gt; Makbuz bölümünde yazıcıyı kontrol edin</translation>
        </message>
        <message>
            <source>Ticket caisse</source>
            <translation>Makbuz</translation>
        </message>
        <message>
            <source>Personnalisez l'apparence des reçus POS (impression et aperçu mobile).</source>
            <translation>POS makbuzunun görünümünü özelleştirin (yazdırma ve mobil önizleme).</translation>
        </message>
        <message>
            <source>Format d'impression</source>
            <translation>Yazdırma formatı</translation>
        </message>
        <message>
            <source>Thermique (58/80 mm)</source>
            <translation>Termal (58/80 mm)</translation>
        </message>
        <message>
            <source>A4 (bureau)</source>
            <translation>A4 (ofis)</translation>
        </message>
        <message>
            <source>Les tickets s'impriment en A4 via l'imprimante bureau configurée. Le thermique Bluetooth ne sert qu'aux ventes en mode thermique.</source>
            <translation>Fişler yapılandırılmış ofis yazıcısından A4 olarak yazdırılır. Bluetooth termal yalnızca termal satış fişleri içindir.</translation>
        </message>
        <message>
            <source>Message pied de page</source>
            <translation>Alt bilgi mesajı</translation>
        </message>
        <message>
            <source>Ligne signature</source>
            <translation>İmza satırı</translation>
        </message>
        <message>
            <source>Légende QR code</source>
            <translation>QR kodu başlığı</translation>
        </message>
        <message>
            <source>Éléments affichés</source>
            <translation>Görüntülenen öğeler</translation>
        </message>
        <message>
            <source>Logo (optionnel)</source>
            <translation>Logo (isteğe bağlı)</translation>
        </message>
        <message>
            <source>En-tête du ticket</source>
            <translation>Makbuz başlığı</translation>
        </message>
        <message>
            <source>QR code ticket</source>
            <translation>Fiş QR kodu</translation>
        </message>
        <message>
            <source>Permet de retrouver la vente au scan</source>
            <translation>Tarama ile satışı bulmayı sağlar</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Yasal ad</translation>
        </message>
        <message>
            <source>Nom légal sous le nom commercial</source>
            <translation>Ticari unvan altında yasal ad</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>Vergi Kimliği / KDV numarası</translation>
        </message>
        <message>
            <source>Numéro fiscal</source>
            <translation>Vergi numarası</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Contact téléphonique</source>
            <translation>Telefon bağlantısı</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Site web</source>
            <translation>Web sitesi</translation>
        </message>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>A4 yazıcıyı yapılandırın (ofis)</translation>
        </message>
        <message>
            <source>Configurer imprimante thermique (Bluetooth / WiFi)</source>
            <translation>Termal yazıcıyı yapılandırın (Bluetooth / WiFi)</translation>
        </message>
        <message>
            <source>Enregistrer le ticket caisse</source>
            <translation>Makbuz ayarlarını kaydet</translation>
        </message>
        <message>
            <source>Paramètres ticket enregistrés</source>
            <translation>Makbuz ayarları kaydedildi</translation>
        </message>
        <message>
            <source>Code email obligatoire</source>
            <translation>E-posta kodu zorunlu</translation>
        </message>
        <message>
            <source>OTP changement email</source>
            <translation>E-posta değişikliğinde OTP</translation>
        </message>
        <message>
            <source>OTP changement mot de passe</source>
            <translation>Parola değişikliğinde OTP</translation>
        </message>
        <message>
            <source>Code email avant modification</source>
            <translation>Değişiklikten önce e-posta kodu</translation>
        </message>
        <message>
            <source>Alerte connexion par email</source>
            <translation>E-postayla oturum açma uyarısı</translation>
        </message>
        <message>
            <source>MFA disponible</source>
            <translation>MFA kullanılabilir</translation>
        </message>
        <message>
            <source>MFA obligatoire</source>
            <translation>MFA zorunlu</translation>
        </message>
        <message>
            <source>Connexion impossible sans Authenticator</source>
            <translation>Authenticator olmadan oturum açılamaz</translation>
        </message>
        <message>
            <source>Activer la TVA</source>
            <translation>KDV'yi etkinleştir</translation>
        </message>
        <message>
            <source>Calcul automatique sur ventes et documents</source>
            <translation>Satışlarda ve belgelerde otomatik hesaplama</translation>
        </message>
        <message>
            <source>Prix TTC (taxes incluses)</source>
            <translation>Vergiler dahil fiyatlar</translation>
        </message>
        <message>
            <source>Afficher TVA sur ticket caisse</source>
            <translation>POS fişinde KDV'yi göster</translation>
        </message>
        <message>
            <source>Ventilation par taux sur factures / devis</source>
            <translation>Faturalarda / tekliflerde orana göre döküm</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Mağaza bazında</translation>
        </message>
    </context>
    <context>
        <name>SettingsScreen</name>
        <message>
            <source>Général</source>
            <translation>Genel</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adres</translation>
        </message>
        <message>
            <source>Légal</source>
            <translation>Yasal</translation>
        </message>
        <message>
            <source>Fiscalité</source>
            <translation>Vergi</translation>
        </message>
        <message>
            <source>Préférences</source>
            <translation>Tercihler</translation>
        </message>
        <message>
            <source>Matériel POS</source>
            <translation>POS donanımı</translation>
        </message>
        <message>
            <source>Ticket caisse</source>
            <translation>Makbuz</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Güvenlik</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Ayarlar</translation>
        </message>
        <message>
            <source>Impossible de charger les paramètres.</source>
            <translation>Ayarlar yüklenemiyor.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Yenile</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Configuration complète de votre entreprise</source>
            <translation>Tam şirket yapılandırması</translation>
        </message>
        <message>
            <source>Configuration de l'entreprise, de la caisse et de l'impression — guide pas à pas.</source>
            <translation>Şirket, kasa ve yazdırma kurulumu — adım adım kılavuz.</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Çalışanlar</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Mağazalar</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Etkinlik günlüğü</translation>
        </message>
        <message>
            <source>Rôles &amp; permissions</source>
            <translation>Roller ve izinler</translation>
        </message>
        <message>
            <source>Sécurité &amp; Intégrations</source>
            <translation>Güvenlik ve Entegrasyonlar</translation>
        </message>
        <message>
            <source>Clés API</source>
            <translation>API anahtarları</translation>
        </message>
        <message>
            <source>API IA</source>
            <translation>YZ API</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Destek</translation>
        </message>
        <message>
            <source>Accès rapide</source>
            <translation>Hızlı erişim</translation>
        </message>
        <message>
            <source>Informations générales</source>
            <translation>Genel bilgiler</translation>
        </message>
        <message>
            <source>Nom de l'entreprise</source>
            <translation>Şirket adı</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Yasal ad</translation>
        </message>
        <message>
            <source>Si différente du nom</source>
            <translation>İsminden farklı ise</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Site web</source>
            <translation>Web sitesi</translation>
        </message>
        <message>
            <source>Choisir</source>
            <translation>Seç</translation>
        </message>
        <message>
            <source>PNG, JPG, WebP — max. 2 Mo</source>
            <translation>PNG, JPG, WebP — maks. 2 MB</translation>
        </message>
        <message>
            <source>Secteur d'activité</source>
            <translation>İş sektörü</translation>
        </message>
        <message>
            <source>Adresse du siège</source>
            <translation>Merkez ofis adresi</translation>
        </message>
        <message>
            <source>Rue, numéro</source>
            <translation>Sokak, numara</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>Şehir</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Posta kodu</translation>
        </message>
        <message>
            <source>— Sélectionner —</source>
            <translation>— Seç —</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Ülke</translation>
        </message>
        <message>
            <source>Informations légales</source>
            <translation>Yasal bilgiler</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>Vergi Kimliği / KDV numarası</translation>
        </message>
        <message>
            <source>N° RCS</source>
            <translation>Şirket kayıt no.</translation>
        </message>
        <message>
            <source>Devise par défaut</source>
            <translation>Varsayılan para birimi</translation>
        </message>
        <message>
            <source>Fuseau horaire</source>
            <translation>Saat dilimi</translation>
        </message>
        <message>
            <source>Langue</source>
            <translation>Dil</translation>
        </message>
        <message>
            <source>Noter l'app</source>
            <translation>Uygulamayı derecelendirin</translation>
        </message>
        <message>
            <source>Ce champ est requis</source>
            <translation>Bu alan zorunludur</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Başarısızlık</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Ayarlar kaydedildi</translation>
        </message>
        <message>
            <source>Enregistré — </source>
            <translation>Kaydedildi — </translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Galeriye erişilemiyor</translation>
        </message>
        <message>
            <source>Avis App Store &amp; Google Play — via l’API officielle des stores</source>
            <translation>App Store ve Google Play yorumları — mağazaların resmi API'si üzerinden</translation>
        </message>
    </context>
    <context>
        <name>SettingsValues</name>
        <message>
            <source>perso</source>
            <translation>özel</translation>
        </message>
        <message>
            <source>référentiel</source>
            <translation>referans</translation>
        </message>
        <message>
            <source>Logo : PNG, JPG ou WebP uniquement</source>
            <translation>Logo: yalnızca PNG, JPG veya WebP</translation>
        </message>
        <message>
            <source>Logo max. 2 Mo</source>
            <translation>Logo maks. 2 MB</translation>
        </message>
    </context>
    <context>
        <name>ShopDetailScreen</name>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Boutique introuvable</source>
            <translation>Mağaza bulunamadı</translation>
        </message>
        <message>
            <source>Modifier la boutique</source>
            <translation>Mağazayı düzenle</translation>
        </message>
        <message>
            <source>Définir par défaut</source>
            <translation>Varsayılan yap</translation>
        </message>
        <message>
            <source>Mode maintenance</source>
            <translation>Bakım modu</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Devre dışı bırak</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Satışlar</translation>
        </message>
        <message>
            <source>Transactions</source>
            <translation>İşlemler</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Unités stock</source>
            <translation>Stok birimleri</translation>
        </message>
        <message>
            <source>Stock valorisé</source>
            <translation>Stok değeri</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Çalışanlar</translation>
        </message>
        <message>
            <source>Catalogue boutique</source>
            <translation>Mağaza kataloğu</translation>
        </message>
        <message>
            <source>Catalogue</source>
            <translation>Katalog</translation>
        </message>
        <message>
            <source>Unités</source>
            <translation>Birimler</translation>
        </message>
        <message>
            <source>Équipe</source>
            <translation>Ekip</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Uyarılar</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>Ürün yok</translation>
        </message>
        <message numerus="yes">
            <source>%n article(s)</source>
            <translation>
                <numerusform>%n ürün</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n alerte(s) stock (rupture ou stock bas)</source>
            <translation>
                <numerusform>%n stok uyarısı (tükenen veya azalan stok)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n produit(s) en rupture ou stock bas</source>
            <translation>
                <numerusform>Stoku tükenen veya azalan %n ürün</numerusform>
            </translation>
        </message>
        <message>
            <source>Non suivi</source>
            <translation>Takip edilmiyor</translation>
        </message>
        <message>
            <source>Stock non suivi</source>
            <translation>Stok takip edilmiyor</translation>
        </message>
        <message>
            <source>SKU %1</source>
            <translation>SKU %1</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Tükendi</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Düşük stok</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Tamam</translation>
        </message>
        <message>
            <source>Qté %1 · Seuil %2</source>
            <translation>Miktar %1 · Eşik %2</translation>
        </message>
        <message>
            <source>Qté %1</source>
            <translation>Miktar %1</translation>
        </message>
        <message>
            <source>Maintenance : %1</source>
            <translation>Bakım: %1</translation>
        </message>
        <message>
            <source>Cette boutique est en mode maintenance.</source>
            <translation>Bu mağaza bakım modunda.</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Varsayılan</translation>
        </message>
        <message numerus="yes">
            <source>%1 · %2 unité(s) en stock</source>
            <translation>
                <numerusform>%1 · stokta %2 birim</numerusform>
            </translation>
        </message>
        <message>
            <source>Coordonnées</source>
            <translation>İletişim bilgileri</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Kopyala</translation>
        </message>
        <message>
            <source>Copié</source>
            <translation>Kopyalandı</translation>
        </message>
        <message>
            <source>Aucune coordonnée renseignée</source>
            <translation>İletişim bilgisi girilmemiş</translation>
        </message>
        <message>
            <source>Aperçu</source>
            <translation>Genel bakış</translation>
        </message>
        <message>
            <source>Type : %1</source>
            <translation>Tür: %1</translation>
        </message>
        <message>
            <source>Statut : %1</source>
            <translation>Durum: %1</translation>
        </message>
        <message>
            <source>Code : %1</source>
            <translation>Kod: %1</translation>
        </message>
        <message>
            <source>Fuseau : %1</source>
            <translation>Saat dilimi: %1</translation>
        </message>
        <message>
            <source>Créée le : %1</source>
            <translation>Oluşturulma tarihi: %1</translation>
        </message>
        <message>
            <source>%1 : %2</source>
            <translation>%1: %2</translation>
        </message>
        <message>
            <source>Résumé</source>
            <translation>Özet</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Bilgiler</translation>
        </message>
        <message>
            <source>Entrepôts liés</source>
            <translation>Bağlı depolar</translation>
        </message>
        <message>
            <source>Aucun entrepôt lié</source>
            <translation>Bağlı depo yok</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Pasif</translation>
        </message>
        <message>
            <source>Ventes (%1)</source>
            <translation>Satışlar (%1)</translation>
        </message>
        <message>
            <source>Aucune vente récente sur cette boutique</source>
            <translation>Bu mağazada son satış yok</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Équipe (%1)</source>
            <translation>Ekip (%1)</translation>
        </message>
        <message>
            <source>Aucun employé assigné à cette boutique</source>
            <translation>Bu mağazaya atanmış çalışan yok</translation>
        </message>
        <message>
            <source>Articles (%1)</source>
            <translation>Ürünler (%1)</translation>
        </message>
        <message>
            <source>Aucun article dans le catalogue de cette boutique</source>
            <translation>Bu mağazanın kataloğunda ürün yok</translation>
        </message>
        <message>
            <source>Boutique par défaut définie</source>
            <translation>Varsayılan mağaza ayarlandı</translation>
        </message>
        <message>
            <source>La boutique redevient accessible au personnel et aux ventes.</source>
            <translation>Mağaza personele ve satışlara yeniden açılır.</translation>
        </message>
        <message>
            <source>Fin de maintenance</source>
            <translation>Bakımı bitir</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Onayla</translation>
        </message>
        <message>
            <source>Motif (optionnel)</source>
            <translation>Neden (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Ex. travaux, inventaire…</source>
            <translation>Örn. tadilat, sayım…</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Activer</source>
            <translation>Etkinleştir</translation>
        </message>
        <message>
            <source>La boutique sera marquée inactive (non supprimée).</source>
            <translation>Mağaza pasif olarak işaretlenecek (silinmeyecek).</translation>
        </message>
        <message>
            <source>Désactiver la boutique ?</source>
            <translation>Mağaza devre dışı bırakılsın mı?</translation>
        </message>
    </context>
    <context>
        <name>ShopFormSheet</name>
        <message>
            <source>Modifier boutique</source>
            <translation>Mağazayı düzenle</translation>
        </message>
        <message>
            <source>Nouvelle boutique</source>
            <translation>Yeni mağaza</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Paramètres avancés</source>
            <translation>Gelişmiş ayarlar</translation>
        </message>
        <message>
            <source>JSON settings (optionnel)</source>
            <translation>JSON ayarları (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Depo</translation>
        </message>
        <message>
            <source>Boutique + Entrepôt</source>
            <translation>Mağaza + depo</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Ad zorunludur</translation>
        </message>
        <message>
            <source>Code</source>
            <translation>Kod</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Tür</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adres</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>Şehir</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Posta kodu</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>—</source>
            <translation>—</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Ülke</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Varsayılan mağaza</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>Etkin</translation>
        </message>
        <message>
            <source>Mode maintenance — bloque l'accès à la boutique</source>
            <translation>Bakım modu — mağazaya erişimi engeller</translation>
        </message>
        <message>
            <source>Motif maintenance</source>
            <translation>Bakım nedeni</translation>
        </message>
        <message>
            <source>Settings (JSON)</source>
            <translation>Ayarlar (JSON)</translation>
        </message>
        <message>
            <source>{}</source>
            <translation>{}</translation>
        </message>
        <message>
            <source>Paramètres JSON invalides</source>
            <translation>Geçersiz JSON ayarları</translation>
        </message>
        <message>
            <source>Boutique sans identifiant : modification impossible</source>
            <translation>Kimliği olmayan mağaza: değiştirilemez</translation>
        </message>
    </context>
    <context>
        <name>ShopsLabels</name>
        <message>
            <source>Maintenance</source>
            <translation>Bakım</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Depo</translation>
        </message>
        <message>
            <source>Boutique + Entrepôt</source>
            <translation>Mağaza + Depo</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>Öğe yok</translation>
        </message>
        <message>
            <source>1 article</source>
            <translation>1 öğe</translation>
        </message>
        <message>
            <source> articles</source>
            <translation> öğe</translation>
        </message>
        <message>
            <source> u.</source>
            <translation> sen.</translation>
        </message>
    </context>
    <context>
        <name>SignupControls</name>
        <message>
            <source>Force du mot de passe</source>
            <translation>Şifre gücü</translation>
        </message>
        <message>
            <source>Faible</source>
            <translation>Zayıf</translation>
        </message>
        <message>
            <source>Moyen</source>
            <translation>Orta</translation>
        </message>
        <message>
            <source>Bon</source>
            <translation>İyi</translation>
        </message>
        <message>
            <source>Excellent</source>
            <translation>Mükemmel</translation>
        </message>
        <message>
            <source>Sélectionner</source>
            <translation>Seçin</translation>
        </message>
        <message>
            <source>Sélectionner un pays</source>
            <translation>Bir ülke seçin</translation>
        </message>
        <message numerus="yes">
            <source>%n pays disponible(s)</source>
            <translation>
                <numerusform>%n ülke mevcut</numerusform>
            </translation>
        </message>
        <message>
            <source>Force : %1</source>
            <translation>Güç: %1</translation>
        </message>
    </context>
    <context>
        <name>SignupRules</name>
        <message>
            <source>Ce champ est requis</source>
            <translation>Bu alan zorunludur</translation>
        </message>
        <message>
            <source>Minimum 2 caractères</source>
            <translation>Minimum 2 karakter</translation>
        </message>
        <message>
            <source>Maximum 200 caractères</source>
            <translation>Maksimum 200 karakter</translation>
        </message>
        <message>
            <source>Nom déjà utilisé</source>
            <translation>Ad zaten kullanılıyor</translation>
        </message>
        <message>
            <source>Email invalide</source>
            <translation>Geçersiz e-posta</translation>
        </message>
        <message>
            <source>Email déjà utilisé</source>
            <translation>E-posta zaten kullanılıyor</translation>
        </message>
        <message>
            <source>Cet email est déjà utilisé</source>
            <translation>Bu e-posta zaten kullanılıyor</translation>
        </message>
        <message>
            <source>Sélectionnez un secteur</source>
            <translation>Bir sektör seçin</translation>
        </message>
        <message>
            <source>Sélectionnez une devise</source>
            <translation>Bir para birimi seçin</translation>
        </message>
        <message>
            <source>Maximum 30 caractères</source>
            <translation>Maksimum 30 karakter</translation>
        </message>
        <message>
            <source>Valeur déjà utilisée</source>
            <translation>Değer zaten kullanımda</translation>
        </message>
        <message>
            <source>URL invalide</source>
            <translation>Geçersiz URL</translation>
        </message>
        <message>
            <source>Minimum 8 caractères</source>
            <translation>Minimum 8 karakter</translation>
        </message>
        <message>
            <source>Les mots de passe ne correspondent pas</source>
            <translation>Şifreler eşleşmiyor</translation>
        </message>
        <message>
            <source>Vous devez accepter les conditions.</source>
            <translation>Şartları kabul etmelisiniz.</translation>
        </message>
        <message>
            <source>Commerce de détail</source>
            <translation>Perakende</translation>
        </message>
        <message>
            <source>Pharmacie</source>
            <translation>Eczane</translation>
        </message>
        <message>
            <source>Services</source>
            <translation>Hizmetler</translation>
        </message>
        <message>
            <source>Restauration</source>
            <translation>Restoran</translation>
        </message>
        <message>
            <source>Commerce de gros</source>
            <translation>Toptan satış</translation>
        </message>
        <message>
            <source>Production</source>
            <translation>Üretim</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Diğer</translation>
        </message>
        <message>
            <source>%1 - Siège</source>
            <translation>%1 - Merkez ofis</translation>
        </message>
    </context>
    <context>
        <name>SignupScreen</name>
        <message>
            <source>Entreprise</source>
            <translation>Şirket</translation>
        </message>
        <message>
            <source>Identité &amp; secteur</source>
            <translation>Kimlik ve sektör</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adres</translation>
        </message>
        <message>
            <source>Siège social</source>
            <translation>Merkez ofis</translation>
        </message>
        <message>
            <source>Administrateur</source>
            <translation>Yönetici</translation>
        </message>
        <message>
            <source>Compte de connexion</source>
            <translation>Oturum açma hesabı</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Premier point de vente</source>
            <translation>İlk satış noktası</translation>
        </message>
        <message>
            <source>Confirmation</source>
            <translation>Onay</translation>
        </message>
        <message>
            <source>Récapitulatif</source>
            <translation>Özet</translation>
        </message>
        <message>
            <source>Créer un compte</source>
            <translation>Hesap oluştur</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
        <message>
            <source>Déjà un compte ? Se connecter</source>
            <translation>Zaten bir hesabınız var mı? Oturum aç</translation>
        </message>
        <message>
            <source>Nom de l'entreprise</source>
            <translation>Şirket adı</translation>
        </message>
        <message>
            <source>Ma Boutique SARL</source>
            <translation>Benim Mağazam LLC</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Yasal ad</translation>
        </message>
        <message>
            <source>Si différente du nom commercial</source>
            <translation>Ticaret unvanından farklı ise</translation>
        </message>
        <message>
            <source>Email professionnel</source>
            <translation>İş e-postası</translation>
        </message>
        <message>
            <source>contact@maboutique.fr</source>
            <translation>iletisim@magazam.com.tr</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>+221 77 123 45 67</source>
            <translation>+221 77 123 45 67</translation>
        </message>
        <message>
            <source>Secteur</source>
            <translation>Sektör</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Para birimi</translation>
        </message>
        <message>
            <source>Site web</source>
            <translation>Web sitesi</translation>
        </message>
        <message>
            <source>www.maboutique.fr</source>
            <translation>www.magazam.com.tr</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>Vergi Kimliği / KDV numarası</translation>
        </message>
        <message>
            <source>N° RCS</source>
            <translation>Şirket kayıt no.</translation>
        </message>
        <message>
            <source>Fuseau horaire</source>
            <translation>Saat dilimi</translation>
        </message>
        <message>
            <source>Langue</source>
            <translation>Dil</translation>
        </message>
        <message>
            <source>Logo (optionnel)</source>
            <translation>Logo (isteğe bağlı)</translation>
        </message>
        <message>
            <source>PNG, JPG, WebP — max. 2 Mo</source>
            <translation>PNG, JPG, WebP — maks. 2 MB</translation>
        </message>
        <message>
            <source>Choisir</source>
            <translation>Seç</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Rue, numéro, bâtiment</source>
            <translation>Sokak, numara, bina</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>Şehir</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Posta kodu</translation>
        </message>
        <message>
            <source>Pays du siège</source>
            <translation>Genel merkez ülkesi</translation>
        </message>
        <message>
            <source>Prénom</source>
            <translation>Ad</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Soyadı</translation>
        </message>
        <message>
            <source>Email de connexion</source>
            <translation>Oturum açma e-postası</translation>
        </message>
        <message>
            <source>Utiliser l'email professionnel</source>
            <translation>İş e-postasını kullan</translation>
        </message>
        <message>
            <source>Mot de passe</source>
            <translation>Şifre</translation>
        </message>
        <message>
            <source>Confirmer le mot de passe</source>
            <translation>Şifreyi onayla</translation>
        </message>
        <message>
            <source>Nom de la boutique</source>
            <translation>Mağaza adı</translation>
        </message>
        <message>
            <source>Siège ou point de vente principal</source>
            <translation>Merkez ofis veya ana satış noktası</translation>
        </message>
        <message>
            <source>Même adresse que le siège social</source>
            <translation>Merkez ofisle aynı adres</translation>
        </message>
        <message>
            <source>Adresse boutique</source>
            <translation>Mağaza adresi</translation>
        </message>
        <message>
            <source>Pays boutique</source>
            <translation>Ülke alışverişi</translation>
        </message>
        <message>
            <source>Valeur déjà utilisée</source>
            <translation>Değer zaten kullanımda</translation>
        </message>
        <message>
            <source>Cet email est déjà utilisé</source>
            <translation>Bu e-posta zaten kullanılıyor</translation>
        </message>
        <message>
            <source>Veuillez corriger les champs signalés.</source>
            <translation>Lütfen vurgulanan alanları düzeltin.</translation>
        </message>
        <message>
            <source>Email non disponible</source>
            <translation>E-posta kullanılamıyor</translation>
        </message>
        <message>
            <source>Nom déjà utilisé</source>
            <translation>Ad zaten kullanılıyor</translation>
        </message>
        <message>
            <source>Inscription réussie ! Connectez-vous avec votre email.</source>
            <translation>Kayıt başarılı! E-postanızla oturum açın.</translation>
        </message>
        <message>
            <source>Logo max. 2 Mo</source>
            <translation>Logo maks. 2 MB</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le lien</source>
            <translation>Bağlantı açılamıyor</translation>
        </message>
        <message>
            <source>Logo</source>
            <translation>Logo</translation>
        </message>
        <message>
            <source>✓ Ajouté</source>
            <translation>✓ Eklendi</translation>
        </message>
        <message>
            <source>Créer mon compte</source>
            <translation>Hesabımı oluştur</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Devam et</translation>
        </message>
        <message>
            <source>CGU</source>
            <translation>Şartlar</translation>
        </message>
        <message>
            <source>confidentialité</source>
            <translation>Gizlilik politikası</translation>
        </message>
        <message>
            <source>Erreur lors de l'inscription</source>
            <translation>Kayıt başarısız oldu</translation>
        </message>
        <message>
            <source>Étape %1/%2  ·  %3</source>
            <translation>Adım %1/%2  ·  %3</translation>
        </message>
        <message>
            <source>J'accepte les %1 et la %2</source>
            <translation>%1 ve %2 metinlerini kabul ediyorum</translation>
        </message>
    </context>
    <context>
        <name>StandInPages</name>
        <message>
            <source>Cette section arrive bientôt.</source>
            <translation>Bu bölüm yakında geliyor.</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
    </context>
    <context>
        <name>StockAdjustSheet</name>
        <message>
            <source>Mode</source>
            <translation>Mod</translation>
        </message>
        <message>
            <source>Définir</source>
            <translation>Ayarla</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ekle</translation>
        </message>
        <message>
            <source>Retirer</source>
            <translation>Kaldır</translation>
        </message>
        <message>
            <source>Raison</source>
            <translation>Sebep</translation>
        </message>
        <message>
            <source>Précision optionnelle…</source>
            <translation>İsteğe bağlı not…</translation>
        </message>
        <message>
            <source>Perte</source>
            <translation>Kayıp</translation>
        </message>
        <message>
            <source>Ajuster le stock</source>
            <translation>Stoku ayarla</translation>
        </message>
        <message>
            <source>Valider</source>
            <translation>Onayla</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Erreur serveur</source>
            <translation>Sunucu hatası</translation>
        </message>
        <message>
            <source>Stock actuel : %1</source>
            <translation>Mevcut stok: %1</translation>
        </message>
        <message>
            <source>Toutes / Global</source>
            <translation>Hepsi / Küresel</translation>
        </message>
        <message>
            <source>Point de vente</source>
            <translation>Satış noktası</translation>
        </message>
        <message>
            <source>Quantité</source>
            <translation>Miktar</translation>
        </message>
        <message>
            <source>Quantité invalide.</source>
            <translation>Geçersiz miktar.</translation>
        </message>
        <message>
            <source>Choisissez une raison</source>
            <translation>Bir sebep seçin</translation>
        </message>
        <message>
            <source>Note (optionnel)</source>
            <translation>Not (isteğe bağlı)</translation>
        </message>
    </context>
    <context>
        <name>StockCountsScreen</name>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Nouvel inventaire</source>
            <translation>Yeni sayım</translation>
        </message>
        <message>
            <source>Comptage physique du stock</source>
            <translation>Fiziksel stok sayımı</translation>
        </message>
        <message>
            <source>Démarrer</source>
            <translation>Başlat</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Toutes les boutiques</source>
            <translation>Tüm mağazalar</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Seçin…</translation>
        </message>
        <message>
            <source>Type de comptage</source>
            <translation>Sayım türü</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Tam sayım</translation>
        </message>
        <message>
            <source>Inventaire tournant</source>
            <translation>Dönemsel sayım</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notlar (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Rechercher un inventaire…</source>
            <translation>Sayım arayın…</translation>
        </message>
        <message>
            <source>Aucun inventaire</source>
            <translation>Sayım yok</translation>
        </message>
        <message>
            <source>Inventaires</source>
            <translation>Sayımlar</translation>
        </message>
        <message>
            <source>Comptages physiques et écarts de stock.</source>
            <translation>Fiziksel sayımlar ve stok farkları.</translation>
        </message>
        <message>
            <source>Sessions d'inventaire</source>
            <translation>Sayım oturumları</translation>
        </message>
        <message>
            <source>Inventaire</source>
            <translation>Sayım</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Ürün arayın…</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Satırlar</translation>
        </message>
        <message>
            <source>Toutes boutiques</source>
            <translation>Tüm mağazalar</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>Devam ediyor</translation>
        </message>
        <message>
            <source>Terminés</source>
            <translation>Tamamlanan</translation>
        </message>
        <message>
            <source>Sessions</source>
            <translation>Oturumlar</translation>
        </message>
        <message>
            <source>Filtrés</source>
            <translation>Filtrelenen</translation>
        </message>
        <message>
            <source>Aucune ligne</source>
            <translation>Satır yok</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Clôturer</source>
            <translation>Kapat</translation>
        </message>
        <message>
            <source>Inventaire introuvable</source>
            <translation>Sayım bulunamadı</translation>
        </message>
        <message>
            <source>Compté</source>
            <translation>Sayılan</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>SKU %1 • Système: %2</source>
            <translation>SKU %1 • Sistem: %2</translation>
        </message>
        <message>
            <source>Écarts</source>
            <translation>Farklar</translation>
        </message>
        <message>
            <source> • Date : %1</source>
            <translation> • Tarih: %1</translation>
        </message>
        <message>
            <source>Quantité comptée manquante ou invalide : %1</source>
            <translation>Sayılan miktar eksik veya geçersiz: %1</translation>
        </message>
        <message>
            <source>Comptages enregistrés</source>
            <translation>Sayımlar kaydedildi</translation>
        </message>
        <message>
            <source>Clôturer l'inventaire ?</source>
            <translation>Sayım kapatılsın mı?</translation>
        </message>
        <message>
            <source>Les quantités comptées remplaceront le stock de la boutique.</source>
            <translation>Sayılan miktarlar mağazanın stoğunun yerini alacak.</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Inventaire clôturé</source>
            <translation>Sayım kapatıldı</translation>
        </message>
    </context>
    <context>
        <name>StockFiltersSheet</name>
        <message>
            <source>Filtres stock</source>
            <translation>Stok filtreleri</translation>
        </message>
        <message>
            <source>État du stock</source>
            <translation>Stok durumu</translation>
        </message>
        <message>
            <source>Catégorie &amp; marque</source>
            <translation>Kategori ve marka</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Kategori</translation>
        </message>
        <message>
            <source>Choisir une catégorie</source>
            <translation>Bir kategori seçin</translation>
        </message>
        <message>
            <source>Toutes les catégories</source>
            <translation>Tüm kategoriler</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marka</translation>
        </message>
        <message>
            <source>Choisir une marque</source>
            <translation>Bir marka seçin</translation>
        </message>
        <message>
            <source>Toutes les marques</source>
            <translation>Tüm markalar</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Point de vente</source>
            <translation>Satış noktası</translation>
        </message>
        <message>
            <source>Choisir une boutique</source>
            <translation>Bir mağaza seçin</translation>
        </message>
        <message>
            <source>Toutes boutiques</source>
            <translation>Tüm mağazalar</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Sıfırla</translation>
        </message>
        <message>
            <source>Affinez votre inventaire</source>
            <translation>Envanterinizi hassaslaştırın</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Uygula</translation>
        </message>
        <message>
            <source>1 filtre actif</source>
            <translation>1 etkin filtre</translation>
        </message>
        <message>
            <source>%1 filtres actifs</source>
            <translation>%1 etkin filtre</translation>
        </message>
    </context>
    <context>
        <name>StockInventoryScreen</name>
        <message>
            <source>Périmés</source>
            <translation>Süresi dolmuş</translation>
        </message>
        <message>
            <source>Aucun enregistrement</source>
            <translation>Kayıt yok</translation>
        </message>
        <message>
            <source>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</source>
            <translation>Web panelinden veri oluşturun veya senkronizasyonu bekleyin.</translation>
        </message>
        <message>
            <source>Imprimer PDF</source>
            <translation>PDF yazdır</translation>
        </message>
        <message>
            <source>Partager PDF</source>
            <translation>PDF paylaş</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtreler</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Tam envanter</translation>
        </message>
        <message>
            <source>Liste imprimable par boutique avec filtres avancés</source>
            <translation>Gelişmiş filtrelerle mağazaya göre yazdırılabilir liste</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Bir ürün arayın…</translation>
        </message>
        <message>
            <source>Lignes de stock</source>
            <translation>Stok satırları</translation>
        </message>
        <message>
            <source>Achat</source>
            <translation>Maliyet</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Satış</translation>
        </message>
        <message>
            <source>Impossible de charger le stock.</source>
            <translation>Stok yüklenemiyor.</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Généré le %1</source>
            <translation>%1 tarihinde oluşturuldu</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Qté totale</source>
            <translation>Toplam miktar</translation>
        </message>
        <message>
            <source>Valorisation</source>
            <translation>Değerleme</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Uyarılar</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Kategori</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marka</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Adet</translation>
        </message>
        <message>
            <source>Prix achat</source>
            <translation>Maliyet fiyatı</translation>
        </message>
        <message>
            <source>Prix vente</source>
            <translation>Satış fiyatı</translation>
        </message>
        <message>
            <source>Impossible d'imprimer l'inventaire</source>
            <translation>Envanter yazdırılamıyor</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Yazdırma başlatıldı</translation>
        </message>
        <message>
            <source>Partage ou enregistrement ouvert</source>
            <translation>Paylaşım veya kaydetme penceresi açıldı</translation>
        </message>
    </context>
    <context>
        <name>StockLabels</name>
        <message>
            <source>Sous seuil</source>
            <translation>Eşiğin altında</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Stokta yok</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>Süresi yakında dolacak</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Süresi dolmuş</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Bas</source>
            <translation>Düşük</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Tamam</translation>
        </message>
    </context>
    <context>
        <name>StockLogisticsScreen</name>
        <message>
            <source>Transferts</source>
            <translation>Transferler</translation>
        </message>
        <message>
            <source>Mouvements inter-boutiques</source>
            <translation>Mağazalar arası hareketler</translation>
        </message>
        <message>
            <source>Inter-boutiques</source>
            <translation>Mağazalar arası</translation>
        </message>
        <message>
            <source>Inventaires</source>
            <translation>Envanterler</translation>
        </message>
        <message>
            <source>Comptages physiques</source>
            <translation>Fiziksel sayımlar</translation>
        </message>
        <message>
            <source>Entrepôts</source>
            <translation>Depolar</translation>
        </message>
        <message>
            <source>Zones et emplacements</source>
            <translation>Bölgeler ve konumlar</translation>
        </message>
        <message>
            <source>Emplacements</source>
            <translation>Konumlar</translation>
        </message>
        <message>
            <source>Réceptions GRN</source>
            <translation>GRN makbuzları</translation>
        </message>
        <message>
            <source>Marchandises reçues</source>
            <translation>Alınan mallar</translation>
        </message>
        <message>
            <source>Réceptions</source>
            <translation>Makbuzlar</translation>
        </message>
        <message>
            <source>GRN marchandises</source>
            <translation>Alınan mallar (GRN)</translation>
        </message>
        <message>
            <source>Mise en rayon</source>
            <translation>Rafa yerleştirme</translation>
        </message>
        <message>
            <source>Rangez les réceptions en emplacements</source>
            <translation>Malları gözlere yerleştirin</translation>
        </message>
        <message>
            <source>Rangement après GRN</source>
            <translation>GRN sonrası yerleştirme</translation>
        </message>
        <message>
            <source>Réappro</source>
            <translation>Yenileme</translation>
        </message>
        <message>
            <source>Suggestions automatiques</source>
            <translation>Otomatik öneriler</translation>
        </message>
        <message>
            <source>Suggestions</source>
            <translation>Öneriler</translation>
        </message>
        <message>
            <source>Planches d’étiquettes</source>
            <translation>Etiket planşları</translation>
        </message>
        <message>
            <source>Générez des grilles A4 prix, codes-barres ou QR</source>
            <translation>Fiyat, barkod veya QR için A4 ızgara oluşturun</translation>
        </message>
        <message>
            <source>Étiquettes</source>
            <translation>Etiketler</translation>
        </message>
        <message>
            <source>Planches PDF</source>
            <translation>PDF sayfalar</translation>
        </message>
        <message>
            <source>Insights IA</source>
            <translation>YZ içgörüleri</translation>
        </message>
        <message>
            <source>Prévisions, rotation stock et suggestions de commande</source>
            <translation>Tahminler, stok rotasyonu ve sipariş önerileri</translation>
        </message>
        <message>
            <source>Prévisions</source>
            <translation>Tahminler</translation>
        </message>
        <message>
            <source>Bientôt disponible</source>
            <translation>Yakında</translation>
        </message>
        <message>
            <source>Logistique</source>
            <translation>Lojistik</translation>
        </message>
        <message>
            <source>Transferts, inventaires, entrepôts, réceptions et étiquettes — tout votre flux stock.</source>
            <translation>Transferler, stoklar, depolar ve makbuzlar — tam stok akışınız.</translation>
        </message>
        <message>
            <source>Modules</source>
            <translation>Modüller</translation>
        </message>
        <message>
            <source>Flux</source>
            <translation>Akış</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stok</translation>
        </message>
        <message>
            <source>Choisissez un module</source>
            <translation>Bir modül seçin</translation>
        </message>
        <message>
            <source>Modules logistique</source>
            <translation>Lojistik modülleri</translation>
        </message>
    </context>
    <context>
        <name>StockReorderScreen</name>
        <message>
            <source>Rechercher produit, SKU, fournisseur…</source>
            <translation>Ürün, SKU, tedarikçi arayın…</translation>
        </message>
        <message>
            <source>Urgents</source>
            <translation>Acil</translation>
        </message>
        <message>
            <source>Réappro</source>
            <translation>Yenileme</translation>
        </message>
        <message>
            <source>Suggestions automatiques</source>
            <translation>Otomatik öneriler</translation>
        </message>
        <message>
            <source>Suggestions</source>
            <translation>Öneriler</translation>
        </message>
        <message>
            <source>Recalculer</source>
            <translation>Yeniden hesapla</translation>
        </message>
        <message>
            <source>Aucune suggestion — appuyez sur Recalculer</source>
            <translation>Öneri yok — Yeniden hesapla'ya basın</translation>
        </message>
        <message>
            <source>Aucune suggestion pour ce filtre</source>
            <translation>Bu filtre için öneri yok</translation>
        </message>
        <message>
            <source>Stock %1 / min %2</source>
            <translation>Stok %1 / min %2</translation>
        </message>
        <message>
            <source>Urgent</source>
            <translation>Acil</translation>
        </message>
        <message>
            <source>Acceptée</source>
            <translation>Kabul edildi</translation>
        </message>
        <message>
            <source>Rejetée</source>
            <translation>Reddedildi</translation>
        </message>
        <message>
            <source>Transfert</source>
            <translation>Transfer</translation>
        </message>
        <message>
            <source>Achat</source>
            <translation>Satın alma</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>Acceptées</source>
            <translation>Kabul edilenler</translation>
        </message>
        <message>
            <source>Rejetées</source>
            <translation>Reddedilenler</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>Tümü</translation>
        </message>
        <message>
            <source>Tous types</source>
            <translation>Tüm türler</translation>
        </message>
        <message>
            <source>Transferts</source>
            <translation>Transferler</translation>
        </message>
        <message>
            <source>Qté suggérée</source>
            <translation>Önerilen miktar</translation>
        </message>
        <message>
            <source>Suggestions mises à jour</source>
            <translation>Öneriler güncellendi</translation>
        </message>
        <message>
            <source>Stock actuel</source>
            <translation>Mevcut stok</translation>
        </message>
        <message>
            <source>Seuil min</source>
            <translation>Min. eşik</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Depuis</source>
            <translation>Kaynak</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Tedarikçi</translation>
        </message>
        <message>
            <source>Coût estimé</source>
            <translation>Tahmini maliyet</translation>
        </message>
        <message>
            <source>Rejeter</source>
            <translation>Reddet</translation>
        </message>
        <message>
            <source>Créer transfert</source>
            <translation>Transfer oluştur</translation>
        </message>
        <message>
            <source>Créer commande</source>
            <translation>Sipariş oluştur</translation>
        </message>
        <message>
            <source>Créer un transfert ?</source>
            <translation>Transfer oluşturulsun mu?</translation>
        </message>
        <message>
            <source>Créer une commande ?</source>
            <translation>Sipariş oluşturulsun mu?</translation>
        </message>
        <message>
            <source>Rejeter la suggestion ?</source>
            <translation>Öneri reddedilsin mi?</translation>
        </message>
        <message>
            <source>Un transfert de stock sera créé depuis la boutique source.</source>
            <translation>Kaynak mağazadan bir stok transferi oluşturulacak.</translation>
        </message>
        <message>
            <source>Une commande fournisseur brouillon sera créée.</source>
            <translation>Taslak bir tedarikçi siparişi oluşturulacak.</translation>
        </message>
        <message>
            <source>Cette suggestion sera marquée comme rejetée.</source>
            <translation>Bu öneri reddedildi olarak işaretlenecek.</translation>
        </message>
        <message>
            <source>Accepter</source>
            <translation>Kabul et</translation>
        </message>
        <message>
            <source>Accepté</source>
            <translation>Kabul edildi</translation>
        </message>
        <message>
            <source>Rejeté</source>
            <translation>Reddedildi</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
    </context>
    <context>
        <name>StockScreen</name>
        <message>
            <source>Produits</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Articles suivis</source>
            <translation>Takip edilen öğeler</translation>
        </message>
        <message>
            <source>Qté totale</source>
            <translation>Toplam miktar</translation>
        </message>
        <message>
            <source>Tous dépôts</source>
            <translation>Tüm konumlar</translation>
        </message>
        <message>
            <source>Sous seuil</source>
            <translation>Eşiğin altında</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Uyarılar</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Stokta yok</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Son kullanma tarihi</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>Süresi yakında dolacak</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Süresi dolmuş</translation>
        </message>
        <message>
            <source>À retirer</source>
            <translation>Kaldırmak için</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Cat. %1</source>
            <translation>Kedi. %1</translation>
        </message>
        <message>
            <source>Marque: %1</source>
            <translation>Marka: %1</translation>
        </message>
        <message>
            <source>Stock &amp; inventaire</source>
            <translation>Stok ve envanter</translation>
        </message>
        <message>
            <source>Suivi des stocks, alertes et inventaire.</source>
            <translation>Stok takibi, uyarılar ve envanter.</translation>
        </message>
        <message>
            <source>Logistique avancée</source>
            <translation>Gelişmiş lojistik</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Tam envanter</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Ad, SKU, barkod…</translation>
        </message>
        <message>
            <source>Stock produits</source>
            <translation>Ürün stoğu</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Ürün bulunamadı</translation>
        </message>
        <message>
            <source>Impossible de charger le stock.</source>
            <translation>Stok yüklenemiyor.</translation>
        </message>
        <message>
            <source>Ajuster</source>
            <translation>Ayarla</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>1 ligne</source>
            <translation>1 satır</translation>
        </message>
        <message>
            <source>%1 lignes</source>
            <translation>%1 satır</translation>
        </message>
    </context>
    <context>
        <name>StockTransferSheets</name>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Bir ürün arayın…</translation>
        </message>
        <message>
            <source>Saisissez une quantité supérieure à 0 pour « %1 »</source>
            <translation>« %1 » için 0'dan büyük bir miktar girin</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Ürün bulunamadı</translation>
        </message>
        <message>
            <source>Choisir un produit</source>
            <translation>Bir ürün seçin</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Adet</translation>
        </message>
        <message>
            <source>Nouveau transfert</source>
            <translation>Yeni aktarım</translation>
        </message>
        <message>
            <source>Créer le transfert</source>
            <translation>Aktarım oluştur</translation>
        </message>
        <message>
            <source>Création…</source>
            <translation>Oluşturuluyor…</translation>
        </message>
        <message>
            <source>Boutique source</source>
            <translation>Kaynak mağazası</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Kaynak</translation>
        </message>
        <message>
            <source>Boutique destination</source>
            <translation>Hedef mağaza</translation>
        </message>
        <message>
            <source>Destination</source>
            <translation>Hedef</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notlar (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Depo</translation>
        </message>
        <message>
            <source>Entrepôt source (optionnel)</source>
            <translation>Kaynak deposu (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Entrepôt destination (optionnel)</source>
            <translation>Hedef depo (isteğe bağlı)</translation>
        </message>
        <message>
            <source>Choisissez 2 boutiques différentes</source>
            <translation>2 farklı mağaza seçin</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit</source>
            <translation>En az bir ürün ekleyin</translation>
        </message>
        <message>
            <source>Mouvement interne</source>
            <translation>Dahili hareket</translation>
        </message>
        <message>
            <source>Rayon ↔ entrepôt (instantané)</source>
            <translation>Raf ↔ depo (anlık)</translation>
        </message>
        <message>
            <source>Déplacer maintenant</source>
            <translation>Şimdi taşı</translation>
        </message>
        <message>
            <source>En cours…</source>
            <translation>Devam ediyor…</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Rayon (vente directe)</source>
            <translation>Satış katı (doğrudan)</translation>
        </message>
        <message>
            <source>Depuis</source>
            <translation>Gönderen</translation>
        </message>
        <message>
            <source>Emplacement source</source>
            <translation>Kaynak konumu</translation>
        </message>
        <message>
            <source>Vers</source>
            <translation>Kime</translation>
        </message>
        <message>
            <source>Emplacement destination</source>
            <translation>Hedef konumu</translation>
        </message>
        <message>
            <source>Choisissez une boutique</source>
            <translation>Bir mağaza seçin</translation>
        </message>
        <message>
            <source>Source et destination doivent différer</source>
            <translation>Kaynak ve hedef farklı olmalıdır</translation>
        </message>
        <message>
            <source>Mouvement enregistré</source>
            <translation>Kaydedilen taşıma</translation>
        </message>
    </context>
    <context>
        <name>StockTransfersScreen</name>
        <message>
            <source>Rechercher un transfert…</source>
            <translation>Transfer ara…</translation>
        </message>
        <message>
            <source>Aucun transfert</source>
            <translation>Transfer yok</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Oluştur</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>En transit</source>
            <translation>Transit halinde</translation>
        </message>
        <message>
            <source>Reçus</source>
            <translation>Alındı</translation>
        </message>
        <message>
            <source>↔ Rayon / entrepôt</source>
            <translation>↔ Raf / depo</translation>
        </message>
        <message>
            <source>Transferts</source>
            <translation>Transferler</translation>
        </message>
        <message>
            <source>Mouvements de stock inter-boutiques et entrepôts.</source>
            <translation>Mağazalar arası ve depo stok hareketleri.</translation>
        </message>
        <message>
            <source>Mouvements</source>
            <translation>Hareketler</translation>
        </message>
        <message>
            <source>Nouveau transfert</source>
            <translation>Yeni aktarım</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Mağazalar</translation>
        </message>
        <message>
            <source>Entrepôts</source>
            <translation>Depolar</translation>
        </message>
        <message>
            <source>Au moins 2 boutiques pour un transfert inter-boutiques</source>
            <translation>Mağazalar arası transfer için en az 2 mağaza gereklidir</translation>
        </message>
        <message>
            <source>Aucune boutique disponible</source>
            <translation>Mağaza yok</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>Ürün yok</translation>
        </message>
        <message>
            <source>Transfert</source>
            <translation>Transfer</translation>
        </message>
        <message>
            <source>Articles transférés</source>
            <translation>Transfer edilen ürünler</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Marquer reçu</source>
            <translation>Teslim alındı olarak işaretle</translation>
        </message>
        <message>
            <source>Quantité</source>
            <translation>Miktar</translation>
        </message>
        <message>
            <source>Créé</source>
            <translation>Oluşturuldu</translation>
        </message>
        <message>
            <source>Le transfert sera annulé ; aucun stock ne bouge.</source>
            <translation>Transfer iptal edilecek; stok hareket etmez.</translation>
        </message>
        <message>
            <source>Annuler le transfert ?</source>
            <translation>Transfer iptal edilsin mi?</translation>
        </message>
        <message>
            <source>Annuler le transfert</source>
            <translation>Transferi iptal et</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Geri</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Ürünler</translation>
        </message>
        <message>
            <source>Transfert introuvable</source>
            <translation>Transfer bulunamadı</translation>
        </message>
    </context>
    <context>
        <name>SupplierDetailScreen</name>
        <message>
            <source>Achats</source>
            <translation>Satın almalar</translation>
        </message>
        <message>
            <source>Contact</source>
            <translation>İletişim</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adres</translation>
        </message>
        <message>
            <source>N° TVA</source>
            <translation>KDV no.</translation>
        </message>
        <message>
            <source>Délai paiement</source>
            <translation>Ödeme vadesi</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notlar</translation>
        </message>
        <message>
            <source>Coordonnées</source>
            <translation>İletişim bilgileri</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Tedarikçi</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Le fournisseur sera désactivé sans supprimer l'historique d'achats.</source>
            <translation>Tedarikçi, satın alma geçmişi silinmeden devre dışı bırakılacak.</translation>
        </message>
        <message>
            <source>Désactiver le fournisseur</source>
            <translation>Tedarikçiyi devre dışı bırak</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Devre dışı bırak</translation>
        </message>
        <message>
            <source>Derniers achats</source>
            <translation>Son satın almalar</translation>
        </message>
        <message>
            <source>Aucun achat enregistré</source>
            <translation>Kayıtlı satın alma yok</translation>
        </message>
        <message>
            <source>Voir tous les achats</source>
            <translation>Tüm satın almaları gör</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Düzenle</translation>
        </message>
    </context>
    <context>
        <name>SupplierFormSheet</name>
        <message>
            <source>Modifier le fournisseur</source>
            <translation>Tedarikçiyi düzenle</translation>
        </message>
        <message>
            <source>Nouveau fournisseur</source>
            <translation>Yeni tedarikçi</translation>
        </message>
        <message>
            <source>Tous les champs BD : identité, contact, adresse, fiscal, conditions</source>
            <translation>Tüm VT alanları: kimlik, iletişim, adres, vergi, koşullar</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Créer le fournisseur</source>
            <translation>Tedarikçiyi oluştur</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Conditions &amp; notes</source>
            <translation>Koşullar ve notlar</translation>
        </message>
        <message>
            <source>Fiscal, délais, devise, remarques</source>
            <translation>Vergi, vadeler, para birimi, açıklamalar</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Ad *</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Ticari unvan</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Ad zorunludur</translation>
        </message>
        <message>
            <source>Code référence</source>
            <translation>Referans kodu</translation>
        </message>
        <message>
            <source>Fournisseur actif</source>
            <translation>Tedarikçi etkin</translation>
        </message>
        <message>
            <source>Personne contact</source>
            <translation>İlgili kişi</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adres</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>Şehir</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Posta kodu</translation>
        </message>
        <message>
            <source>— Aucun —</source>
            <translation>— Yok —</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Ülke</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Seçin…</translation>
        </message>
        <message>
            <source>N° TVA / fiscal</source>
            <translation>KDV / vergi no.</translation>
        </message>
        <message>
            <source>Délai paiement (jours)</source>
            <translation>Ödeme vadesi (gün)</translation>
        </message>
        <message>
            <source>30</source>
            <translation>30</translation>
        </message>
        <message>
            <source>Par défaut entreprise</source>
            <translation>Şirket varsayılanı</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Para birimi</translation>
        </message>
        <message>
            <source>Notes internes</source>
            <translation>Dahili notlar</translation>
        </message>
    </context>
    <context>
        <name>SupplierInvoicesScreen</name>
        <message>
            <source>Détail</source>
            <translation>Detay</translation>
        </message>
        <message>
            <source>Factures fournisseur</source>
            <translation>Tedarikçi faturaları</translation>
        </message>
        <message>
            <source>Nouvelle facture fournisseur</source>
            <translation>Yeni tedarikçi faturası</translation>
        </message>
        <message>
            <source>Dettes, échéances et suivi des paiements</source>
            <translation>Borçlar, vadeler ve ödeme takibi</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Tedarikçi</translation>
        </message>
        <message>
            <source>Fournisseur, n° et montant requis</source>
            <translation>Tedarikçi, numara ve tutar gerekli</translation>
        </message>
        <message>
            <source>N° facture</source>
            <translation>Fatura no.</translation>
        </message>
        <message>
            <source>Date facture</source>
            <translation>Fatura tarihi</translation>
        </message>
        <message>
            <source>Montant HT</source>
            <translation>Vergi hariç tutar</translation>
        </message>
        <message>
            <source>Taxe</source>
            <translation>Vergi</translation>
        </message>
        <message>
            <source>Échéance</source>
            <translation>Vade tarihi</translation>
        </message>
        <message>
            <source>La taxe ne peut pas être négative</source>
            <translation>Vergi negatif olamaz</translation>
        </message>
        <message>
            <source>Suivi des dettes fournisseurs, échéances et paiements</source>
            <translation>Tedarikçi borçları, vade tarihleri ve ödemeler</translation>
        </message>
        <message>
            <source>Rechercher numéro ou fournisseur…</source>
            <translation>Numara veya tedarikçi ara…</translation>
        </message>
        <message>
            <source>Aucune facture fournisseur</source>
            <translation>Tedarikçi faturası yok</translation>
        </message>
        <message>
            <source>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</source>
            <translation>Web panelinden veri oluşturun veya senkronizasyonu bekleyin.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Kısmi</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Ödendi</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>Vadesi geçmiş</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Yeni</translation>
        </message>
        <message>
            <source>Factures</source>
            <translation>Faturalar</translation>
        </message>
        <message>
            <source>Total dû</source>
            <translation>Toplam borç</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Ödenen</translation>
        </message>
        <message>
            <source>Reste</source>
            <translation>Kalan</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Kalan borç</translation>
        </message>
        <message>
            <source>Rechercher un fournisseur…</source>
            <translation>Tedarikçi ara…</translation>
        </message>
        <message>
            <source>Choisir un fournisseur</source>
            <translation>Tedarikçi seçin</translation>
        </message>
        <message>
            <source>Aucun fournisseur trouvé</source>
            <translation>Tedarikçi bulunamadı</translation>
        </message>
        <message>
            <source>Sélectionner un fournisseur</source>
            <translation>Tedarikçi seçin</translation>
        </message>
        <message>
            <source>Aucun fournisseur — créez-en un d’abord</source>
            <translation>Tedarikçi yok — önce bir tane oluşturun</translation>
        </message>
    </context>
    <context>
        <name>SuppliersLabels</name>
        <message>
            <source>Actif</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Avec email</source>
            <translation>E-posta ile</translation>
        </message>
        <message>
            <source>Sans email</source>
            <translation>E-posta olmadan</translation>
        </message>
        <message>
            <source>Avec téléphone</source>
            <translation>Telefon ile</translation>
        </message>
        <message>
            <source>Sans téléphone</source>
            <translation>Telefon olmadan</translation>
        </message>
    </context>
    <context>
        <name>SuppliersScreen</name>
        <message>
            <source>Fournisseurs</source>
            <translation>Tedarikçiler</translation>
        </message>
        <message>
            <source>Gestion des partenaires, contacts et historique d'achats.</source>
            <translation>Ortakları, kişileri ve satın alma geçmişini yönetin.</translation>
        </message>
        <message>
            <source>Nom, code, email, téléphone…</source>
            <translation>Ad, kod, e-posta, telefon…</translation>
        </message>
        <message>
            <source>Liste fournisseurs</source>
            <translation>Tedarikçi listesi</translation>
        </message>
        <message>
            <source>Aucun fournisseur trouvé</source>
            <translation>Tedarikçi bulunamadı</translation>
        </message>
        <message>
            <source>Impossible de charger les fournisseurs.</source>
            <translation>Tedarikçiler yüklenemiyor.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>E-posta</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Yeni</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Contact</source>
            <translation>İletişim</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Satın almalar</translation>
        </message>
        <message>
            <source>Factures fournisseur</source>
            <translation>Tedarikçi faturaları</translation>
        </message>
        <message>
            <source>1 achat</source>
            <translation>1 satın alma işlemleri</translation>
        </message>
        <message>
            <source>%1 achats</source>
            <translation>%1 satın alma işlemleri</translation>
        </message>
        <message>
            <source>Filtres fournisseurs</source>
            <translation>Tedarikçi filtreleri</translation>
        </message>
    </context>
    <context>
        <name>SupportLabels</name>
        <message>
            <source>—</source>
            <translation>—</translation>
        </message>
        <message>
            <source>Ouvert</source>
            <translation>Açık</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>Devam ediyor</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Bekliyor</translation>
        </message>
        <message>
            <source>Résolu</source>
            <translation>Çözüldü</translation>
        </message>
        <message>
            <source>Fermé</source>
            <translation>Kapalı</translation>
        </message>
        <message>
            <source>Basse</source>
            <translation>Düşük</translation>
        </message>
        <message>
            <source>Moyenne</source>
            <translation>Orta</translation>
        </message>
        <message>
            <source>Haute</source>
            <translation>Yüksek</translation>
        </message>
        <message>
            <source>Urgente</source>
            <translation>Acil</translation>
        </message>
    </context>
    <context>
        <name>SupportScreen</name>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Priorité</source>
            <translation>Öncelik</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Destek</translation>
        </message>
        <message>
            <source>Tickets, échanges et suivi.</source>
            <translation>Biletler, mesajlar ve takip.</translation>
        </message>
        <message>
            <source>Sujet, numéro de ticket…</source>
            <translation>Konu, bilet numarası…</translation>
        </message>
        <message>
            <source>Ouverts</source>
            <translation>Açık</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>Devam ediyor</translation>
        </message>
        <message>
            <source>Résolus</source>
            <translation>Çözüldü</translation>
        </message>
        <message>
            <source>Aucun ticket</source>
            <translation>Bilet yok</translation>
        </message>
        <message>
            <source>Impossible de charger le support.</source>
            <translation>Destek yüklenemiyor.</translation>
        </message>
        <message>
            <source>Tickets</source>
            <translation>Biletler</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Yeni</translation>
        </message>
        <message>
            <source>Nouveau ticket</source>
            <translation>Yeni bilet</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
        <message>
            <source>Urgents</source>
            <translation>Acil</translation>
        </message>
        <message>
            <source>Export tickets PDF</source>
            <translation>Biletleri PDF olarak dışa aktar</translation>
        </message>
        <message>
            <source>Export messages PDF</source>
            <translation>İletileri PDF olarak dışa aktar</translation>
        </message>
        <message>
            <source>Résolvez la plupart des questions avant d'ouvrir un ticket.</source>
            <translation>Bilet açmadan önce çoğu soruyu çözün.</translation>
        </message>
        <message>
            <source>%1 ticket(s)</source>
            <translation>%1 destek talebi</translation>
        </message>
    </context>
    <context>
        <name>SupportTicketDetailScreen</name>
        <message>
            <source>Écrire un message…</source>
            <translation>Bir mesaj yazın…</translation>
        </message>
        <message>
            <source>Résoudre</source>
            <translation>Çöz</translation>
        </message>
        <message>
            <source>Aucun message</source>
            <translation>Mesaj yok</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Düzenle</translation>
        </message>
        <message>
            <source>Envoyer</source>
            <translation>Gönder</translation>
        </message>
        <message>
            <source>Ticket introuvable</source>
            <translation>Talep bulunamadı</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>İşlemde</translation>
        </message>
        <message>
            <source>Ticket</source>
            <translation>Ticket</translation>
        </message>
    </context>
    <context>
        <name>SupportTicketFormSheet</name>
        <message>
            <source>Modifier ticket</source>
            <translation>Talebi düzenle</translation>
        </message>
        <message>
            <source>Nouveau ticket</source>
            <translation>Yeni talep</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Créer le ticket</source>
            <translation>Talebi oluştur</translation>
        </message>
        <message>
            <source>Erreur serveur</source>
            <translation>Sunucu hatası</translation>
        </message>
        <message>
            <source>Sujet</source>
            <translation>Konu</translation>
        </message>
        <message>
            <source>Sujet requis</source>
            <translation>Konu gerekli</translation>
        </message>
        <message>
            <source>Basse</source>
            <translation>Düşük</translation>
        </message>
        <message>
            <source>Moyenne</source>
            <translation>Orta</translation>
        </message>
        <message>
            <source>Haute</source>
            <translation>Yüksek</translation>
        </message>
        <message>
            <source>Urgente</source>
            <translation>Acil</translation>
        </message>
        <message>
            <source>Priorité</source>
            <translation>Öncelik</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Açıklama</translation>
        </message>
        <message>
            <source>Décrivez votre demande…</source>
            <translation>Talebinizi açıklayın…</translation>
        </message>
        <message>
            <source>Message requis</source>
            <translation>Mesaj gerekli</translation>
        </message>
    </context>
    <context>
        <name>SyncLogsScreen</name>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Appareil POS</source>
            <translation>POS cihazı</translation>
        </message>
        <message>
            <source> enreg.</source>
            <translation> kayıt.</translation>
        </message>
        <message>
            <source>Relancer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Sync offline POS</source>
            <translation>Çevrimdışı POS senkronizasyonu</translation>
        </message>
        <message>
            <source>Journal des synchronisations</source>
            <translation>Senkronizasyon günlüğü</translation>
        </message>
        <message>
            <source>Aucune synchronisation</source>
            <translation>Senkronizasyon yok</translation>
        </message>
        <message>
            <source>Sync maintenant</source>
            <translation>Şimdi senkronize et</translation>
        </message>
        <message>
            <source>Entrées</source>
            <translation>Girişler</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>Sync OK</source>
            <translation>Senkronizasyon tamam</translation>
        </message>
        <message>
            <source>Relancé</source>
            <translation>Yeniden denendi</translation>
        </message>
    </context>
    <context>
        <name>ThermalPrinterService</name>
        <message>
            <source>Aucune imprimante thermique configurée</source>
            <translation>Termal yazıcı yapılandırılmadı</translation>
        </message>
        <message>
            <source>Erreur impression thermique ESC/POS</source>
            <translation>Termal ESC/POS yazdırma hatası</translation>
        </message>
        <message>
            <source>Article test</source>
            <translation>Test ürünü</translation>
        </message>
        <message>
            <source>Test imprimante thermique</source>
            <translation>Termal yazıcı testi</translation>
        </message>
        <message>
            <source>Impression ESC/POS OK</source>
            <translation>ESC/POS yazdırma tamam</translation>
        </message>
        <message>
            <source>Imprimante réseau injoignable. Vérifiez l'IP et le port %1.</source>
            <translation>Ağ yazıcısına ulaşılamıyor. IP ve %1 portunu kontrol edin.</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Adet</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Toplam</translation>
        </message>
    </context>
    <context>
        <name>ThermalPrinterSettingsSheet</name>
        <message>
            <source>Imprimante enregistrée</source>
            <translation>Yazıcı kaydedildi</translation>
        </message>
        <message>
            <source>Sélectionnez une imprimante dans la liste après le scan</source>
            <translation>Taramadan sonra listeden bir yazıcı seçin</translation>
        </message>
        <message>
            <source>Saisissez l'adresse IP de l'imprimante WiFi</source>
            <translation>WiFi yazıcı IP adresini girin</translation>
        </message>
        <message>
            <source>Imprimante thermique</source>
            <translation>Termal yazıcı</translation>
        </message>
        <message>
            <source>Windows : imprimantes Bluetooth appairées dans Paramètres système, puis scan ici.</source>
            <translation>Windows: yazıcıyı sistem Ayarlarından eşleştirin, ardından buradan tarayın.</translation>
        </message>
        <message>
            <source>Adresse IP</source>
            <translation>IP adresi</translation>
        </message>
        <message>
            <source>Port RAW (ESC/POS)</source>
            <translation>RAW port (ESC/POS)</translation>
        </message>
        <message>
            <source>Imprimer un ticket test</source>
            <translation>Test fişi yazdır</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Bluetooth</source>
            <translation>Bluetooth</translation>
        </message>
        <message>
            <source>WiFi</source>
            <translation>Wi-Fi</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Sistem</translation>
        </message>
        <message>
            <source>Lancez un scan pour lister les imprimantes</source>
            <translation>Yazıcıları listelemek için bir tarama çalıştırın</translation>
        </message>
        <message>
            <source>Scan en cours…</source>
            <translation>Taranıyor…</translation>
        </message>
        <message>
            <source>Scanner les imprimantes</source>
            <translation>Yazıcıları tara</translation>
        </message>
        <message>
            <source>Ticket test envoyé à l'imprimante</source>
            <translation>Test fişi yazıcıya gönderildi</translation>
        </message>
        <message>
            <source>Échec du test d'impression</source>
            <translation>Yazdırma testi başarısız oldu</translation>
        </message>
        <message>
            <source>Papier : %1 mm</source>
            <translation>Kağıt: %1 mm</translation>
        </message>
        <message>
            <source>ESC/POS 58 / 80 mm — réseau, Bluetooth ou boîte de dialogue d'impression de l'ordinateur.</source>
            <translation>ESC/POS 58 / 80 mm — ağ, Bluetooth veya bilgisayarın yazdırma penceresi.</translation>
        </message>
        <message>
            <source>Imprimante réseau (port 9100 par défaut). Saisissez l'IP et le port imprimés sur le ticket de test de l'imprimante.</source>
            <translation>Ağ yazıcısı (varsayılan port 9100). Yazıcının test fişinde yazan IP adresini ve portu girin.</translation>
        </message>
        <message>
            <source>Utilise la boîte de dialogue d'impression de l'ordinateur et ses imprimantes installées. Choisissez cette option si vous n'avez pas d'imprimante ESC/POS directe.</source>
            <translation>Bilgisayarın yazdırma penceresini ve kurulu yazıcılarını kullanır. Doğrudan bir ESC/POS yazıcınız yoksa bunu seçin.</translation>
        </message>
        <message>
            <source>Autorisez le Bluetooth dans les paramètres de l'ordinateur, puis relancez le scan.</source>
            <translation>Bilgisayarın ayarlarında Bluetooth'a izin verin, ardından yeniden tarayın.</translation>
        </message>
        <message>
            <source>Adresse IP ou nom d'hôte invalide</source>
            <translation>Geçersiz IP adresi veya ana bilgisayar adı</translation>
        </message>
        <message>
            <source>Largeur du papier (mm)</source>
            <translation>Kağıt genişliği (mm)</translation>
        </message>
    </context>
    <context>
        <name>ThermalReceiptPreview</name>
        <message>
            <source>Chargement du ticket…</source>
            <translation>Makbuz yükleniyor…</translation>
        </message>
        <message>
            <source>Impossible de charger le reçu.</source>
            <translation>Makbuz yüklenemiyor.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Yeniden dene</translation>
        </message>
        <message>
            <source>Format A4</source>
            <translation>A4 formatı</translation>
        </message>
        <message>
            <source>Format thermique %1 mm</source>
            <translation>Termal format %1 mm</translation>
        </message>
    </context>
    <context>
        <name>TileGrid</name>
        <message>
            <source>Ouvrir</source>
            <translation>Aç</translation>
        </message>
    </context>
    <context>
        <name>TutorialVideoSection</name>
        <message>
            <source>TUTORIEL</source>
            <translation>ÖĞRETİCİ</translation>
        </message>
        <message>
            <source>Vidéo tutoriel Corvanta</source>
            <translation>Corvanta eğitim videosu</translation>
        </message>
        <message>
            <source>Appuyez pour lire sur YouTube</source>
            <translation>YouTube'da oynatmak için dokunun</translation>
        </message>
        <message>
            <source>Lire le tutoriel</source>
            <translation>Eğiticiyi izle</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir la vidéo tutoriel</source>
            <translation>Eğitim videosu açılamıyor</translation>
        </message>
    </context>
    <context>
        <name>UnresolvedWrites</name>
        <message>
            <source>L'opération précédente a bien été enregistrée.</source>
            <translation>Önceki işlem kaydedildi.</translation>
        </message>
    </context>
    <context>
        <name>WarehousesScreen</name>
        <message>
            <source>Entrepôts</source>
            <translation>Depolar</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Aktif</translation>
        </message>
        <message>
            <source>Références</source>
            <translation>SKU'lar</translation>
        </message>
        <message>
            <source>Unités stock</source>
            <translation>Stok birimleri</translation>
        </message>
        <message>
            <source>Sans boutique</source>
            <translation>Mağaza yok</translation>
        </message>
        <message>
            <source>%1 u.</source>
            <translation>%1 sen.</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Etkin değil</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Hepsi</translation>
        </message>
        <message>
            <source>Central</source>
            <translation>Merkezi</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>Yerel</translation>
        </message>
        <message>
            <source>Externe</source>
            <translation>Harici</translation>
        </message>
        <message>
            <source>Transit</source>
            <translation>Toplu taşıma</translation>
        </message>
        <message>
            <source>Nouvel entrepôt</source>
            <translation>Yeni depo</translation>
        </message>
        <message>
            <source>Zones de stockage et emplacements</source>
            <translation>Depolama bölgeleri ve yerleri</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Oluştur</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>İsim</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>İsim zorunludur</translation>
        </message>
        <message>
            <source>Code interne</source>
            <translation>Dahili kod</translation>
        </message>
        <message>
            <source>WH-01</source>
            <translation>WH-01</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Tür</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Seçin…</translation>
        </message>
        <message>
            <source>Boutique liée (optionnel)</source>
            <translation>Bağlantılı mağaza (isteğe bağlı)</translation>
        </message>
        <message>
            <source>— Aucune —</source>
            <translation>— Yok —</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adres</translation>
        </message>
        <message>
            <source>Rechercher un entrepôt…</source>
            <translation>Bir depo arayın…</translation>
        </message>
        <message>
            <source>Aucun entrepôt</source>
            <translation>Depo yok</translation>
        </message>
        <message>
            <source>Aucun résultat</source>
            <translation>Sonuç yok</translation>
        </message>
        <message>
            <source>Stockage logistique, emplacements et niveaux de stock.</source>
            <translation>Lojistik depolama, konumlar ve stok seviyeleri.</translation>
        </message>
        <message>
            <source>Vos entrepôts</source>
            <translation>Depolarınız</translation>
        </message>
        <message>
            <source>Emplacements</source>
            <translation>Konumlar</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stok</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Depo</translation>
        </message>
        <message>
            <source>Emplacement</source>
            <translation>Konum</translation>
        </message>
        <message>
            <source>Modifier emplacement</source>
            <translation>Konumu düzenle</translation>
        </message>
        <message>
            <source>Nouvel emplacement</source>
            <translation>Yeni konum</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Kaydet</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ekle</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>Code</source>
            <translation>Kod</translation>
        </message>
        <message>
            <source>A-03</source>
            <translation>A-03</translation>
        </message>
        <message>
            <source>Le code est obligatoire</source>
            <translation>Kod zorunludur</translation>
        </message>
        <message>
            <source>Allée A étagère 3</source>
            <translation>A koridoru 3. raf</translation>
        </message>
        <message>
            <source>Zone</source>
            <translation>Bölge</translation>
        </message>
        <message>
            <source>Sec, Réfrigéré…</source>
            <translation>Kuru, Soğutmalı…</translation>
        </message>
        <message>
            <source>Emplacement actif</source>
            <translation>Konum etkin</translation>
        </message>
        <message>
            <source>Modifier entrepôt</source>
            <translation>Depoyu düzenle</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Mağaza</translation>
        </message>
        <message>
            <source>Entrepôt actif</source>
            <translation>Depo etkin</translation>
        </message>
        <message>
            <source>%1 emplacements</source>
            <translation>%1 konum</translation>
        </message>
        <message>
            <source>%1 refs</source>
            <translation>%1 referans</translation>
        </message>
        <message>
            <source>Allée, étagère, zone</source>
            <translation>Koridor, raf, bölge</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Ürün</translation>
        </message>
        <message>
            <source>Aucun emplacement</source>
            <translation>Konum yok</translation>
        </message>
        <message>
            <source>Aucun stock enregistré dans cet entrepôt</source>
            <translation>Bu depoda kayıtlı stok yok</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Düzenle</translation>
        </message>
        <message>
            <source>Entrepôt introuvable</source>
            <translation>Depo bulunamadı</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Durum</translation>
        </message>
        <message>
            <source>Type d'entrepôt</source>
            <translation>Depo tipi</translation>
        </message>
    </context>
    <context>
        <name>WebhooksScreen</name>
        <message>
            <source>Nouveau webhook</source>
            <translation>Yeni webhook</translation>
        </message>
        <message>
            <source>URL HTTPS + événements à recevoir</source>
            <translation>HTTPS URL'si + alınacak olaylar</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Oluştur</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Hata</translation>
        </message>
        <message>
            <source>URL HTTPS</source>
            <translation>HTTPS URL'si</translation>
        </message>
        <message>
            <source>https://exemple.com/webhooks/corvanta</source>
            <translation>https://ornek.com/webhooks/corvanta</translation>
        </message>
        <message>
            <source>URL HTTPS requise</source>
            <translation>HTTPS URL'si gerekli</translation>
        </message>
        <message>
            <source>Adresse https:// avec un nom d'hôte requise</source>
            <translation>Ana bilgisayar adı içeren bir https:// adresi gerekli</translation>
        </message>
        <message>
            <source>Événements</source>
            <translation>Olaylar</translation>
        </message>
        <message>
            <source>Webhooks</source>
            <translation>Webhook'lar</translation>
        </message>
        <message>
            <source>Notifications HTTP signées (HMAC)</source>
            <translation>İmzalı HTTP bildirimleri (HMAC)</translation>
        </message>
        <message>
            <source>Aucun webhook</source>
            <translation>Webhook yok</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Yeni</translation>
        </message>
        <message>
            <source>Endpoints</source>
            <translation>Uç noktalar</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Etkin</translation>
        </message>
        <message>
            <source>Livrés</source>
            <translation>Teslim edilen</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Beklemede</translation>
        </message>
        <message>
            <source>Vente créée</source>
            <translation>Satış oluşturuldu</translation>
        </message>
        <message>
            <source>Vente mise à jour</source>
            <translation>Satış güncellendi</translation>
        </message>
        <message>
            <source>Produit mis à jour</source>
            <translation>Ürün güncellendi</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Düşük stok</translation>
        </message>
        <message>
            <source>Client créé</source>
            <translation>Müşteri oluşturuldu</translation>
        </message>
        <message>
            <source>Aucune livraison</source>
            <translation>Teslimat yok</translation>
        </message>
        <message>
            <source>Secret de signature (copiez-le) :

</source>
            <translation>İmza anahtarı (kopyalayın):

</translation>
        </message>
        <message>
            <source>Webhook créé</source>
            <translation>Webhook oluşturuldu</translation>
        </message>
        <message>
            <source>Webhook créé, mais son secret n'a pas été renvoyé.</source>
            <translation>Webhook oluşturuldu ancak gizli anahtarı döndürülmedi.</translation>
        </message>
        <message>
            <source>%1 événement(s) · HMAC %2 · %3</source>
            <translation>%1 olay · HMAC %2 · %3</translation>
        </message>
        <message>
            <source>Tester (HTTP réel)</source>
            <translation>Test et (gerçek HTTP)</translation>
        </message>
        <message>
            <source>Activer / Désactiver</source>
            <translation>Aç / Kapat</translation>
        </message>
        <message>
            <source>Ce webhook et son historique de livraisons seront supprimés.</source>
            <translation>Bu webhook ve teslimat geçmişi silinecek.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Silinsin mi?</translation>
        </message>
        <message>
            <source>Supprimé</source>
            <translation>Silindi</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Kapat</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Etkin</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Pasif</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>İptal</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Sil</translation>
        </message>
        <message>
            <source>Livraisons</source>
            <translation>Gönderimler</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Kopyala</translation>
        </message>
        <message>
            <source>Test manuel</source>
            <translation>Manuel test</translation>
        </message>
        <message>
            <source>Logs</source>
            <translation>Kayıtlar</translation>
        </message>
    </context>
</TS>
