#pragma once
// Where the update file is fetched from and with which account. The values
// live in the settings under the program key, subkey "Update"; what is not
// stored there takes the defaults below. The password is never logged or
// shown: addresses that are logged go through RedactUrl.

#include <string>

extern const char* const kUpdateSubKey;          // "Update"
extern const char* const kUpdatePrimaryValue;    // "PrimaryUrl"
extern const char* const kUpdateSecondaryValue;  // "SecondaryUrl"
extern const char* const kUpdateUserValue;       // "User"
extern const char* const kUpdatePasswordValue;   // "Password"

struct UpdateSettings
{
    // Addresses of the update file, primary server first. The default hosts
    // do not resolve: a build that nobody configured asks no one.
    std::string primaryUrl = "http://update1.orvanta.invalid/privado/orvantav3.upd";
    std::string secondaryUrl = "http://update2.orvanta.invalid/privado/orvantav3.upd";
    // The account of the update folder, sent as HTTP basic authentication to
    // the update servers (and to installers beside the update file); no
    // account is sent when the user name is empty.
    std::string userName = "updater";
    std::string password = "K7t2w9h3q";
};

// The stored values over the defaults (the user's settings first, then the
// system's, as every setting).
UpdateSettings ReadUpdateSettings();
