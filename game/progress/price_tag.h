#pragma once
// The price fields of a tile: the list price and the current discount, and what the player pays.
// The arithmetic is 32-bit float throughout: 0.3f is a little above 0.3, so 1000 at 30 % worked
// in double from the float discount gives 699, in float 700; the badge's 29 % likewise reads 28.
#include <string>

namespace brondix {

struct PriceTag {
    int price = 0;         // list price in coins; for a VIDEO tile the number of videos
    float discount = 0.f;  // fraction: 0.3 is 30 %

    // Sets `discount`. A rate outside 0 to 1 (or not a number) would make the price negative, which
    // a purchase would pay out, or raise it above the list price: it is taken as 0, with a warning.
    void SetDiscountRate(float rate);
    // The list price as a float, times 1 - discount, truncated toward zero.
    int realPrice() const;
    // The sale badge is shown exactly when the discount is above 0.
    bool SaleShown() const { return discount > 0.f; }
    // The badge's text: the sale word, a line break, discount × 100 truncated, and "%".
    std::string SaleText(const std::string& saleWord) const;
};

}  // namespace brondix
