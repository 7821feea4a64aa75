/*
 * Reads the update addresses and account from the program's settings key, subkey "Update", into an
 * UpdateSettings whose defaults stand for every value that ReadString does not fill.
 */
#include "platform/net/UpdateSettings.h"

#include "platform/Settings.h"

const char* const kUpdateSubKey = "Update";
const char* const kUpdatePrimaryValue = "PrimaryUrl";
const char* const kUpdateSecondaryValue = "SecondaryUrl";
const char* const kUpdateUserValue = "User";
const char* const kUpdatePasswordValue = "Password";

UpdateSettings ReadUpdateSettings()
{
    UpdateSettings s;
    CRegSettings reg(kProgramKey);
    reg.ReadString(kUpdateSubKey, kUpdatePrimaryValue, s.primaryUrl);
    reg.ReadString(kUpdateSubKey, kUpdateSecondaryValue, s.secondaryUrl);
    reg.ReadString(kUpdateSubKey, kUpdateUserValue, s.userName);
    reg.ReadString(kUpdateSubKey, kUpdatePasswordValue, s.password);
    return s;
}
