/*
 * Offers two test doubles for the settings code. FakeForm keeps the dialog's fields and switches
 * in maps that its SettingsForm overrides read and write, and it copies the location names it is
 * given. RecordingMain counts evaluation requests and records each caption and chart switch, and
 * effects() hands these out as callbacks.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "data/AppContext.h"
#include "data/SettingsFile.h"
#include "support/ErrorText.h"

namespace lumetra::test {

// The dialog's fields with their initial contents.
struct FakeForm : SettingsForm {
    // text() reads with at(), which throws for a field missing here, so every field the code reads
    // needs an entry.
    std::map<SettingsField, std::string> texts{
        {SettingsField::Kwp, "1"},     {SettingsField::Euro, "0,4675"}, {SettingsField::Fl, "0"},
        {SettingsField::Standort, ""}, {SettingsField::Prognose, "0"},  {SettingsField::Co2, "0,662"},
        {SettingsField::Backup, ""},   {SettingsField::Mail, ""},       {SettingsField::SmaDir, ""},
        {SettingsField::SmaPar, "00"}, {SettingsField::Archiv, ""},     {SettingsField::Upload, ""},
        {SettingsField::Data, ""},     {SettingsField::Quelle, ""}};
    std::map<SettingsSwitch, bool> boxes{
        {SettingsSwitch::AutoLoad, false}, {SettingsSwitch::Bak, true}, {SettingsSwitch::Display, true}};
    std::vector<std::string> names;

    std::string text(SettingsField f) const override { return texts.at(f); }
    void setText(SettingsField f, const std::string& t) override { texts[f] = t; }
    bool checked(SettingsSwitch s) const override { return boxes.at(s); }
    void setChecked(SettingsSwitch s, bool on) override { boxes[s] = on; }
    // Each call replaces the list, copying n.count() lines.
    void setLocationNames(LocationNames n) override {
        names.clear();
        for (int i = 0; i < n.count(); ++i) names.emplace_back(n.line(i));
    }
};

// What the settings load and save ask of the main window.
struct RecordingMain {
    int evaluations = 0;
    std::vector<std::string> captions;
    std::vector<bool> inactiveShown;
    void WeiterBerechnung() { ++evaluations; }
    void setReferenceCaption(const std::string& text) { captions.push_back(text); }
    void setChartShowsInactive(bool show) { inactiveShown.push_back(show); }
    // The callbacks capture this, so the RecordingMain must outlive any use of them.
    SettingsEffects effects() {
        return {[this](bool show) { setChartShowsInactive(show); },
                [this](const std::string& text) { setReferenceCaption(text); },
                [this] { WeiterBerechnung(); }};
    }
};

}  // namespace lumetra::test
