#include "search/footer_setting.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/temp_directory.h"

namespace {

using search::readFooterOrganisation;

class FooterSettingTest : public support::TempDirectoryTest {};

TEST_F(FooterSettingTest, WithoutTheFileNoOrganisationIsNamed) {
    const auto organisation = readFooterOrganisation(dir());
    EXPECT_TRUE(organisation.ok);
    EXPECT_TRUE(organisation.value.isEmpty());
    EXPECT_TRUE(organisation.message.isEmpty());
}

TEST_F(FooterSettingTest, TheKeyGivesTheNameWhateverTheCommentsAndTheCase) {
    const struct {
        const char* bytes;
        const char* name;
    } cases[] = {
        {"Organisation=LSV Musterstadt e. V.\r\n", "LSV Musterstadt e. V."},
        {"# Fuß der Ausdrucke\r\n; noch ein Kommentar\r\n\r\n organisation = Flugsport\r\n",
         "Flugsport"},
        {"Organisation=\r\n", ""},
        // Saved as UTF-8 by another editor.
        {"Organisation=Fliegergruppe Gr\xc3\xbcnau\n", "Fliegergruppe Grünau"},
        {"Organisation=Fliegergruppe Gr\xfcnau\r\n", "Fliegergruppe Grünau"},
    };
    for (const auto& c : cases) {
        writeBytes(QStringLiteral("Einstellungen.INI"), c.bytes);
        const auto organisation = readFooterOrganisation(dir());
        EXPECT_EQ(organisation.value, QString::fromUtf8(c.name)) << c.bytes;
        EXPECT_TRUE(organisation.message.isEmpty()) << c.bytes;
    }
}

TEST_F(FooterSettingTest, WhatIsNotUnderstoodIsNamedWithTheFile) {
    const struct {
        QByteArray bytes;
        const char* name;
        const char* says;
    } cases[] = {
        {"Organisation LSV\r\n", "", "Zeile 1 wird nicht verstanden"},
        {"Organisatoin=LSV\r\nOrganisation=Flugsport\r\n", "Flugsport",
         "Zeile 1 wird nicht verstanden"},
        {"Organisation=" + QByteArray(61, 'x') + "\r\n", "",
         "ist länger als 60 Zeichen und wird nicht verwendet"},
    };
    for (const auto& c : cases) {
        writeBytes(QStringLiteral("einstellungen.ini"), c.bytes);
        const auto organisation = readFooterOrganisation(dir());
        EXPECT_EQ(organisation.value, QString::fromUtf8(c.name)) << c.bytes.constData();
        EXPECT_TRUE(
            organisation.message.startsWith(QStringLiteral("In der Datei \"einstellungen.ini\": ")))
            << organisation.message.toStdString();
        EXPECT_TRUE(organisation.message.contains(QString::fromUtf8(c.says)))
            << organisation.message.toStdString();
    }
    EXPECT_EQ(readFooterOrganisation(dir()).value.size(), 0);
}

TEST_F(FooterSettingTest, AFolderInPlaceOfTheFileIsReportedAndNamesNothing) {
    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("einstellungen.ini")));
    const auto organisation = readFooterOrganisation(dir());
    EXPECT_FALSE(organisation.ok);
    EXPECT_TRUE(organisation.value.isEmpty());
    EXPECT_TRUE(organisation.message.contains(QStringLiteral("einstellungen.ini")));
}

}  // namespace
