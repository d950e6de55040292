#pragma once

// Settings objects name their values by key and exchange them, in one function, with an
// abstract key/value store: loading, saving, or only applying their defaults. The program
// builds them with their defaults; no store is attached in normal operation.
namespace Quillon {

class CSettings;

// The store a settings object is loaded from or saved to.
class CSettingsStore {
public:
    virtual ~CSettingsStore() = default;
    virtual bool ContinueOnError() const = 0;
    virtual bool BeginLoad() = 0;
    virtual bool EndLoad() = 0;
    virtual bool BeginSave() = 0;
    virtual bool EndSave() = 0;
    virtual bool ExchangeInt(const char* key, int* value, bool save) = 0;
    // Opens the sub-section and runs child.Exchange on it.
    virtual bool ExchangeSection(const char* section, CSettings& child, bool save) = 0;
};

class CSettings {
public:
    virtual ~CSettings() = default;
    virtual void OnBeforeSave(bool) {}
    virtual void OnAfterSave(bool) {}
    virtual void OnBeforeLoad(bool) {}
    virtual void OnAfterLoad(bool) {}
    virtual bool Exchange(bool continueOnError, CSettingsStore* store, bool save, bool defaultsOnly) = 0;
    virtual bool Load(CSettingsStore& store);
    virtual bool Save(CSettingsStore& store);

protected:
    // One integer of a leaf class: default, or load/save through the store with the
    // error rule (load failure keeps the default, save failure spoils the result).
    struct IntField {
        const char* key;
        int* field;
        int defaultValue;
    };
    static bool ExchangeFields(const IntField* fields, int count, bool continueOnError, CSettingsStore* store,
                               bool save, bool defaultsOnly);
};

} // namespace Quillon

// The station radio settings.
class CWLanAdvancedPageSettings : public Quillon::CSettings {
public:
    CWLanAdvancedPageSettings() { Exchange(false, nullptr, false, true); }
    bool Exchange(bool continueOnError, Quillon::CSettingsStore* store, bool save, bool defaultsOnly) override;

    int nPowerSaveMode = 0;
    int nTurboMode = 2;
    int nWirelessMode = 1;
    int nPreambleMode = 2;
    int nChannelPlan = 0;
    int nDataRate = 0;
    int nFragTH = 2432;
    int nRtsTH = 2432;
    int nCountry = 4;
};

// The access-point radio settings.
class CWLanAPAdvancedPageSettings : public Quillon::CSettings {
public:
    CWLanAPAdvancedPageSettings() { Exchange(false, nullptr, false, true); }
    bool Exchange(bool continueOnError, Quillon::CSettingsStore* store, bool save, bool defaultsOnly) override;

    int nDTIMCount = 3;
    int nBeaconInterval = 100;
    int nAuthType = 2;
    int nPreambleMode = 2;
    int nDataRate = 0;
};

// The root: one of each, as the sub-sections "CWLanAdvancedPageS" and "CWLanAPAdvancedPageS".
class CAppSettings : public Quillon::CSettings {
public:
    CAppSettings();
    bool Exchange(bool continueOnError, Quillon::CSettingsStore* store, bool save, bool defaultsOnly) override;

    CWLanAdvancedPageSettings m_station;
    CWLanAPAdvancedPageSettings m_ap;
};
