/*
 * Moves integer settings between objects and a key/value store, or fills in their defaults, with
 * one Exchange function per class serving all three uses. Load and Save wrap that call in the
 * store's begin and end calls and the object's hooks. The root hands its two children to the store
 * as sections, and the leaf classes pass a field table to ExchangeFields.
 */
#include "Settings.h"

namespace Quillon {

bool CSettings::Load(CSettingsStore& store)
{
    bool ok = store.BeginLoad();
    OnBeforeLoad(ok);
    // When BeginLoad fails the fields are not exchanged, yet EndLoad and both hooks still run.
    if (ok) ok = Exchange(store.ContinueOnError(), &store, false, false);
    ok = store.EndLoad() && ok; // end load is always called
    OnAfterLoad(ok);
    return ok;
}

bool CSettings::Save(CSettingsStore& store)
{
    bool ok = store.BeginSave();
    OnBeforeSave(ok);
    if (ok) ok = Exchange(store.ContinueOnError(), &store, true, false);
    // EndSave stands left of && because a failed exchange would otherwise short-circuit past it.
    ok = store.EndSave() && ok; // end save is always called
    OnAfterSave(ok);
    return ok;
}

bool CSettings::ExchangeFields(const IntField* fields, int count, bool continueOnError, CSettingsStore* store,
                               bool save, bool defaultsOnly)
{
    bool result = true;
    for (int i = 0; i < count; ++i) {
        const IntField& f = fields[i];
        if (defaultsOnly || !store) {
            *f.field = f.defaultValue;
            continue;
        }
        if (store->ExchangeInt(f.key, f.field, save)) continue;
        if (!continueOnError) return false;
        // A failed load is covered by the default and leaves the result true; a failed save has no
        // substitute, so the result turns false while later fields are still tried.
        if (save)
            result = false;
        else
            *f.field = f.defaultValue;
    }
    return result;
}

} // namespace Quillon

bool CWLanAdvancedPageSettings::Exchange(bool continueOnError, Quillon::CSettingsStore* store, bool save,
                                         bool defaultsOnly)
{
    // These defaults win over the member initialisers in the header, as the constructor runs this
    // table after them; change both together.
    const IntField fields[] = {
        {"nPowerSaveMode", &nPowerSaveMode, 0},
        {"nTurboMode", &nTurboMode, 2},
        {"nWirelessMode", &nWirelessMode, 1},
        {"nPreambleMode", &nPreambleMode, 2},
        {"nChannelPlan", &nChannelPlan, 0},
        {"nDataRate", &nDataRate, 0},
        {"nFragTH", &nFragTH, 2432},
        {"nRtsTH", &nRtsTH, 2432},
        {"nCountry", &nCountry, 4},
    };
    return ExchangeFields(fields, sizeof fields / sizeof fields[0], continueOnError, store, save, defaultsOnly);
}

bool CWLanAPAdvancedPageSettings::Exchange(bool continueOnError, Quillon::CSettingsStore* store, bool save,
                                           bool defaultsOnly)
{
    const IntField fields[] = {
        {"nDTIMCount", &nDTIMCount, 3}, {"nBeaconInterval", &nBeaconInterval, 100},
        {"nAuthType", &nAuthType, 2},   {"nPreambleMode", &nPreambleMode, 2},
        {"nDataRate", &nDataRate, 0},
    };
    return ExchangeFields(fields, sizeof fields / sizeof fields[0], continueOnError, store, save, defaultsOnly);
}

CAppSettings::CAppSettings() { Exchange(false, nullptr, false, true); }

bool CAppSettings::Exchange(bool continueOnError, Quillon::CSettingsStore* store, bool save, bool defaultsOnly)
{
    if (defaultsOnly || !store) {
        m_station.Exchange(continueOnError, nullptr, save, true);
        m_ap.Exchange(continueOnError, nullptr, save, true);
        return true;
    }
    bool first = store->ExchangeSection("CWLanAdvancedPageS", m_station, save);
    if (!first && !continueOnError) return false;
    // With continueOnError this runs even after the first section failed, but the result stays
    // false.
    bool second = store->ExchangeSection("CWLanAPAdvancedPageS", m_ap, save);
    return first && second;
}
