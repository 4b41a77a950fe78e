#include "platform/packages/app_service.h"

// The package identifier is a setting of the build (-DWM_APP_PACKAGE_ID="...").
#ifndef WM_APP_PACKAGE_ID
#define WM_APP_PACKAGE_ID "com.waymark.missions"
#endif

namespace wm {

AppService::AppService() : packageId(WM_APP_PACKAGE_ID) {}

void AppService::OpenURL(const std::string& address) { openedAddresses.push_back(address); }

void AppService::Quit() { ++quitRequests; }

std::string AppService::StoreAddress() const { return storeHost + "/store/apps/details?id=" + packageId; }

}  // namespace wm
