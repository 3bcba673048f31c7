#pragma once
// Values that used to be built into the client: chosen once here and read by every layer
// that needs them (cipher constants, scramble masks, keys). Peers built from this tree
// (tools/platform-sim) read the same values.
#include <cstdint>

namespace zg::settings {

// ---- Packet cipher (shared with the servers) ----
// Both ends of a connection must hold the same values; tools/platform-sim reads these too.
// The send map is a Fisher-Yates shuffle of 0..255 (i from 255 down to 1, j = r % (i + 1))
// driven by splitmix64 seeded with 0x5A1E11C0DE5EED01, generated once and kept as data.

// Byte substitution applied to every plain byte behind the first four header bytes.
inline constexpr uint8_t kCipherSendMap[256] = {
    0x71, 0xD5, 0xF4, 0x20, 0x61, 0x95, 0x22, 0xEB, 0x3F, 0xF6, 0x3A, 0x27, 0x13, 0xA5, 0xAF, 0x76,
    0x8E, 0x3C, 0x68, 0x6B, 0x55, 0x4E, 0xD7, 0x35, 0x78, 0xDE, 0xF3, 0x1F, 0x92, 0x93, 0xA6, 0x7C,
    0xE3, 0x1A, 0xC3, 0xBF, 0x86, 0xC7, 0x3B, 0x25, 0x5D, 0x3D, 0xC6, 0xA7, 0x80, 0x9E, 0x18, 0x52,
    0x97, 0x01, 0x1C, 0x85, 0xD9, 0x4D, 0x56, 0x59, 0x05, 0xD0, 0x90, 0x34, 0x14, 0x6F, 0x9F, 0x04,
    0x91, 0x47, 0x6E, 0x45, 0x29, 0x54, 0x9B, 0xCF, 0xE7, 0xF5, 0x17, 0x79, 0xFA, 0xE8, 0xB3, 0xB8,
    0x65, 0xB7, 0x96, 0x88, 0x8C, 0xE5, 0xCD, 0x2A, 0xB4, 0xBE, 0xDA, 0x72, 0xC5, 0x09, 0xC8, 0xCE,
    0xB6, 0x36, 0x21, 0x1E, 0x33, 0x73, 0x58, 0x44, 0x5F, 0x26, 0xFE, 0x42, 0x7E, 0x64, 0x07, 0x77,
    0x66, 0x5C, 0x7B, 0x1B, 0xD4, 0xA0, 0xC0, 0x49, 0x37, 0xA3, 0x4F, 0xAA, 0x39, 0x46, 0x38, 0x8D,
    0xED, 0xD8, 0x24, 0x32, 0x6A, 0x89, 0x57, 0xEF, 0x41, 0xF0, 0xEA, 0x02, 0x8F, 0x2F, 0x2E, 0xAC,
    0x6D, 0xB1, 0x63, 0xE1, 0xC4, 0x30, 0x7A, 0x19, 0x15, 0x82, 0xD6, 0xCB, 0xC1, 0xA2, 0x00, 0x4C,
    0x08, 0x28, 0x8A, 0x0E, 0xA8, 0x2B, 0xBA, 0x74, 0x0F, 0xF8, 0xDD, 0xDB, 0x98, 0x9D, 0x94, 0x67,
    0xC9, 0xFD, 0xBB, 0x43, 0x51, 0x9A, 0xB2, 0x03, 0x16, 0xD1, 0x70, 0x48, 0xAB, 0xFB, 0xB9, 0xCA,
    0x50, 0xEE, 0x23, 0xDF, 0x2C, 0x10, 0x99, 0xFC, 0x69, 0x7F, 0xF9, 0xA4, 0x4B, 0xE6, 0x7D, 0x62,
    0xF2, 0x0D, 0xD3, 0x1D, 0xDC, 0x84, 0xE2, 0x87, 0x5B, 0xA1, 0x83, 0xAD, 0x75, 0xF7, 0x4A, 0xC2,
    0x0C, 0x12, 0xE0, 0x5E, 0xB5, 0x06, 0x0B, 0x53, 0x60, 0xCC, 0x8B, 0x81, 0x9C, 0x31, 0x0A, 0xBD,
    0xD2, 0x11, 0xBC, 0xE4, 0x40, 0xEC, 0xB0, 0xFF, 0x3E, 0xA9, 0x2D, 0x5A, 0xE9, 0xF1, 0x6C, 0xAE,
};

// The inverse of kCipherSendMap: kCipherRecvMap[kCipherSendMap[x]] == x.
inline constexpr uint8_t kCipherRecvMap[256] = {
    0x9E, 0x31, 0x8B, 0xB7, 0x3F, 0x38, 0xE5, 0x6E, 0xA0, 0x5D, 0xEE, 0xE6, 0xE0, 0xD1, 0xA3, 0xA8,
    0xC5, 0xF1, 0xE1, 0x0C, 0x3C, 0x98, 0xB8, 0x4A, 0x2E, 0x97, 0x21, 0x73, 0x32, 0xD3, 0x63, 0x1B,
    0x03, 0x62, 0x06, 0xC2, 0x82, 0x27, 0x69, 0x0B, 0xA1, 0x44, 0x57, 0xA5, 0xC4, 0xFA, 0x8E, 0x8D,
    0x95, 0xED, 0x83, 0x64, 0x3B, 0x17, 0x61, 0x78, 0x7E, 0x7C, 0x0A, 0x26, 0x11, 0x29, 0xF8, 0x08,
    0xF4, 0x88, 0x6B, 0xB3, 0x67, 0x43, 0x7D, 0x41, 0xBB, 0x77, 0xDE, 0xCC, 0x9F, 0x35, 0x15, 0x7A,
    0xC0, 0xB4, 0x2F, 0xE7, 0x45, 0x14, 0x36, 0x86, 0x66, 0x37, 0xFB, 0xD8, 0x71, 0x28, 0xE3, 0x68,
    0xE8, 0x04, 0xCF, 0x92, 0x6D, 0x50, 0x70, 0xAF, 0x12, 0xC8, 0x84, 0x13, 0xFE, 0x90, 0x42, 0x3D,
    0xBA, 0x00, 0x5B, 0x65, 0xA7, 0xDC, 0x0F, 0x6F, 0x18, 0x4B, 0x96, 0x72, 0x1F, 0xCE, 0x6C, 0xC9,
    0x2C, 0xEB, 0x99, 0xDA, 0xD5, 0x33, 0x24, 0xD7, 0x53, 0x85, 0xA2, 0xEA, 0x54, 0x7F, 0x10, 0x8C,
    0x3A, 0x40, 0x1C, 0x1D, 0xAE, 0x05, 0x52, 0x30, 0xAC, 0xC6, 0xB5, 0x46, 0xEC, 0xAD, 0x2D, 0x3E,
    0x75, 0xD9, 0x9D, 0x79, 0xCB, 0x0D, 0x1E, 0x2B, 0xA4, 0xF9, 0x7B, 0xBC, 0x8F, 0xDB, 0xFF, 0x0E,
    0xF6, 0x91, 0xB6, 0x4E, 0x58, 0xE4, 0x60, 0x51, 0x4F, 0xBE, 0xA6, 0xB2, 0xF2, 0xEF, 0x59, 0x23,
    0x76, 0x9C, 0xDF, 0x22, 0x94, 0x5C, 0x2A, 0x25, 0x5E, 0xB0, 0xBF, 0x9B, 0xE9, 0x56, 0x5F, 0x47,
    0x39, 0xB9, 0xF0, 0xD2, 0x74, 0x01, 0x9A, 0x16, 0x81, 0x34, 0x5A, 0xAB, 0xD4, 0xAA, 0x19, 0xC3,
    0xE2, 0x93, 0xD6, 0x20, 0xF3, 0x55, 0xCD, 0x48, 0x4D, 0xFC, 0x8A, 0x07, 0xF5, 0x80, 0xC1, 0x87,
    0x89, 0xFD, 0xD0, 0x1A, 0x02, 0x49, 0x09, 0xDD, 0xA9, 0xCA, 0x4C, 0xBD, 0xC7, 0xB1, 0x6A, 0xF7,
};

// Added (mod 256) to the running substitution offset after every byte.
inline constexpr uint8_t kCipherOffsetStep = 0x3B;
// The 16-bit key step: ((x * multiplier + addend) mod 2^32) >> 16.
inline constexpr uint32_t kCipherKeyMultiplier = 0x0019660Du;
inline constexpr uint32_t kCipherKeyAddend = 0x3C6EF35Fu;
// XORed into every next key word and into the initial key.
inline constexpr uint32_t kCipherKeyMask = 0xA53C96E1u;
// The upper half-word of a fresh connection key before the mask (lower half must stay 0).
inline constexpr uint32_t kCipherInitialKeyHighBits = 0x6D3A0000u;

namespace detail {
constexpr bool CipherMapsInvert() {
  for (int x = 0; x < 256; ++x)
    if (kCipherRecvMap[kCipherSendMap[x]] != x) return false;
  return true;
}
}  // namespace detail
static_assert(detail::CipherMapsInvert(), "the receive map must invert the send map");
static_assert((kCipherInitialKeyHighBits & 0xFFFFu) == 0, "initial-key bits sit in the upper half");

// ---- end of packet cipher ----


// ---- Password scramble and password cipher ----
// Remembered passwords in local storage: one mask over the key bytes, one over the data
// bytes; unscrambling applies their XOR, so both are needed to read an old file.
inline constexpr uint8_t kScrambleKeyMask = 0x3C;
inline constexpr uint8_t kScrambleDataMask = 0xA7;
inline constexpr uint8_t kUnscrambleMask = 0x9B;
static_assert(kUnscrambleMask == (kScrambleKeyMask ^ kScrambleDataMask),
              "the unscramble mask must be the XOR of the key-byte and data-byte masks");

// Password cipher: the CBC vector is laid out from these words (little-endian) when used,
// and the tail table serves the bytes behind the last whole block.
inline constexpr uint32_t kPswdVectorWords[4] = {0xFCD22A02u, 0x4DF67157u, 0x6C0DB191u,
                                                 0x993C68CEu};
inline constexpr uint8_t kPswdTailTable[32] = {
    0x94, 0x33, 0x27, 0xDE, 0x20, 0x21, 0x8B, 0x55, 0x09, 0xBA, 0xD8, 0xCD, 0x3E, 0x3F, 0xAA, 0xB8,
    0x17, 0xAD, 0x27, 0x36, 0xB2, 0x1B, 0x3B, 0x21, 0xA0, 0xCB, 0xBF, 0x14, 0x2A, 0x0C, 0x2E, 0x35};

// ---- end of password scramble ----


// ---- Network time-outs ----

// A connect that has not completed by then fails; the worker would otherwise sit in the
// system's own SYN retries for minutes while a join on the UI thread waits for it.
constexpr uint32_t kSocketConnectTimeoutMs = 10000;
// A send the peer does not drain for this long closes the connection (reason 2), so a
// packet is never left half out.
constexpr uint32_t kSocketSendTimeoutMs = 5000;
// Receive time-out set on every socket.
constexpr uint32_t kSocketReceiveTimeoutMs = 3000;
// The worker's wait for readable data; a close or reconnect ends it at the latest then.
constexpr int kSocketSelectIntervalMs = 500;

// HTTP download. A connect, with the TLS handshake of an https address, that has not
// completed by then fails with the connect error.
constexpr uint32_t kDownloadConnectTimeoutMs = 10000;
// A transfer that receives nothing for this long fails, so a server that stops sending
// cannot hold one of the updater's download slots for ever.
constexpr uint32_t kDownloadIdleTimeoutMs = 30000;
// A request the server does not take for this long fails the transfer.
constexpr uint32_t kDownloadSendTimeoutMs = 5000;
// The worker's wait for data, and its pause after a wait that timed out.
constexpr int kDownloadSelectIntervalMs = 1200;
constexpr int kDownloadIdleSleepMs = 3;
// Redirects followed for one download; the next one fails it.
constexpr int kDownloadMaxRedirects = 10;
// Certificates of https servers are checked against this PEM file of trusted roots;
// empty: the system's default trust store.
constexpr const char kDownloadCaFile[] = "";

// ---- end of network time-outs ----

// ---- Log-on client identity ----

// Sent as "GID" with every account log-on and registration: the client's fixed
// identifier, 36 characters in the 8-4-4-4-12 upper-case hexadecimal form.
inline constexpr char kLogonClientGID[] = "7C3A9E41-58D2-4B6F-A0E3-19C5D7B2F864";
static_assert(sizeof(kLogonClientGID) == 37, "the client identifier is 36 characters");

// ---- end of log-on client identity ----

// ---- Log-on sink and stored users ----

// Default log-on server of each edition when no outcome has named one yet.
inline constexpr char kLogonHostNormal[] = "logon.zelmgame.net";  // editions 1 to 4
inline constexpr char kLogonHostBrisca[] = "203.0.113.15";        // edition 5
inline constexpr char kLogonHostCendral[] = "198.51.100.26";      // edition 6
inline constexpr uint16_t kLogonDefaultPort = 8200;

// The remembered account and password digest are sealed under a random key made once per
// install; the key lives beside the users tree, readable by the owner only.
inline constexpr char kUsersTreeKeyFile[] = "UserDefault.key";

// ---- end of log-on sink and stored users ----

// ---- Resource packs and head icons ----

// The content server of the resource packs: a secure endpoint; the pack folder follows
// the edition ("orvexgame-cdn/" + "vietnam", "EN" or "tw" + "/").
inline constexpr char kResourceCdnHost[] = "https://cdn.zelmgame.net/";
inline constexpr char kResourceCdnPath[] = "orvexgame-cdn/";
// The test server used instead while the utility's download-server switch is on.
inline constexpr char kResourceTestHost[] = "http://127.0.0.1:8080/";
inline constexpr char kResourceTestPath[] = "orvexgame/";
// Public picture service of the social network; ends in a slash.
inline constexpr char kFacePictureBase[] = "https://graph.zelmsocial.net/";

// App packages whose size and SHA-256 are known ahead of any index (kind, bytes, 64 hex
// digits). None in this build: a package is installed only when a verified index names it.
struct ApkDigest {
  uint16_t kind;
  uint32_t size;
  const char* sha256;
};
inline constexpr ApkDigest kApkDigests[] = {{0, 0, ""}};

// ---- end of resource packs and head icons ----

}  // namespace zg::settings

namespace zg::settings {

// ---- Start-up, Java bridge and log-on scene ----

// Java classes of the Android host.
inline constexpr char kJavaSdkClass[] = "org/zelmgame/android/ZelmGameSDK";
inline constexpr char kJavaPayModuleClass[] = "org/zelmgame/android/PayModule";
inline constexpr char kJavaWebViewClass[] = "org/zelmgame/android/ZelmWebView";
// The engine's activity, extended by the host with the social log-on methods.
inline constexpr char kJavaActivityClass[] = "org/zelmgame/android/GameActivity";

// Hex text of the signing certificate of development builds; a package signed with it
// is a debug build. Empty would mean "no development certificate": it never matches.
inline constexpr char kDevelopmentCertificate[] =
    "3082025d308201c6a00302010202045a1e11c0300d06092a864886f70d01010505003073310b3009";

// The maker's web address handed to an app update, and the app's store page.
inline constexpr char kMakerWebAddress[] = "https://www.zelmgame.net/";
inline constexpr char kStorePageAddress[] = "https://www.zelmgame.net/app";
// The pages the lobby opens in the app: customer service and the social network's page.
inline constexpr char kCustomerServiceAddress[] = "https://www.zelmgame.net/service";
inline constexpr char kSocialPageAddress[] = "https://www.zelmgame.net/social";

// Where the log-on scene fetches the remote version file: the content server's base
// (ending in "/") and the file's path below it.
inline constexpr char kContentServerBase[] = "https://cdn.zelmgame.net/";
inline constexpr char kVersionFilePath[] = "orvexgame-cdn/new/tw_resource.xml";
// The lobby's remote configuration (room tiers and bet limits of every game), below the
// same base.
inline constexpr char kRemoteConfigPath[] = "orvexgame-cdn/new/ZelmConfig.Json";
// The slot web service's base address (ending in "/"); the operation name follows it.
inline constexpr char kSlotServiceBase[] = "https://slot.zelmgame.net/SlotService/";

// Stands in the log-on password box for a remembered password: 12 bytes in the
// multi-byte code page that no one can type into a box of letters and digits.
inline constexpr char kNoPasswordMarker[] = "\xA1\xEF\xA1\xEF\xA1\xEF\xA1\xEF\xA1\xEF\xA1\xEF";
static_assert(sizeof(kNoPasswordMarker) == 13, "the marker is 12 bytes");

// Digest of the bank password a registration starts with.
inline constexpr char kRegisterBankDigest[] = "7C41F0D2886E13A5C0B7D94F26E8A170";

// ---- end of start-up, Java bridge and log-on scene ----

// ---- Chat ----
// Lines the shared chat history and each chat list keep; the oldest go first.
inline constexpr int kChatHistoryLines = 200;

}  // namespace zg::settings

namespace zg::settings {

// ---- Store payments ----

// The payment channel's signing value, handed to the Android store with every purchase
// the client starts. Never logged or shown.
inline constexpr char kPaySigningKey[] = "B2490D2DFC9A44A4972B411768A6CB71";
static_assert(sizeof(kPaySigningKey) == 33, "the signing value is 32 hexadecimal characters");

// The card channel's merchant key, handed to the card payment with every purchase the
// store starts there. Never logged or shown, nor is the account it travels with.
inline constexpr char kCardMerchantKey[] = "B28FABC562BC12202CC4D30BC67D4353";
static_assert(sizeof(kCardMerchantKey) == 33, "the merchant key is 32 hexadecimal characters");

// ---- end of store payments ----

}  // namespace zg::settings
