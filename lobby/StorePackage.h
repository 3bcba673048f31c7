#pragma once
// The coins a store package credits: the store and the relief offer both price their
// packages by this one rule.
#include <cstdint>

namespace store {

// Coins per unit of a package's price, unless the server's rate says otherwise.
inline constexpr int kCoinsPerPriceUnit = 5000;
// A bonus entry of -1 marks a package without a bonus.
inline constexpr int kNoBonus = -1;

// price x rate, plus bonus percent of that; a bonus of kNoBonus (or any negative one)
// adds nothing, and a price or rate of 0 or less credits nothing.
constexpr int64_t PackageCoins(int price, int bonusPercent, int rate = kCoinsPerPriceUnit) {
  if (price <= 0 || rate <= 0) return 0;
  const int64_t base = static_cast<int64_t>(price) * rate;
  return bonusPercent > 0 ? base + base * bonusPercent / 100 : base;
}

}  // namespace store
