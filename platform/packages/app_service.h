#pragma once
// The app as the platform sees it: opening an address, quitting, where it runs,
// and the store page of this build.
//
// Off-device (the default service) nothing leaves the process: an opened address
// and a quit request are recorded, never handed to a shell. A phone build installs
// a subclass through Engine::SetService<AppService>.

#include <string>
#include <vector>

namespace wm {

class AppService {
 public:
  virtual ~AppService() = default;

  /// Opens an address in the phone's browser or store app. Off-device: recorded only.
  virtual void OpenURL(const std::string& address);
  /// Asks the app to quit. Off-device: counted only.
  virtual void Quit();

  /// True on a phone build (default false: desktop and headless runs).
  bool isMobilePlatform = false;
  /// The app's package identifier (default: the build's WM_APP_PACKAGE_ID).
  std::string packageId;
  /// The app store's address for app pages (default "https://play.google.com").
  std::string storeHost = "https://play.google.com";

  /// This app's store page: storeHost + "/store/apps/details?id=" + packageId.
  std::string StoreAddress() const;

  /// Addresses opened so far, oldest first.
  std::vector<std::string> openedAddresses;
  /// Quit requests so far.
  int quitRequests = 0;

  AppService();
};

}  // namespace wm
