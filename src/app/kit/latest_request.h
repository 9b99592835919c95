#pragma once

// A generation token for single loads (a detail page, a sheet's options):
// every start makes the earlier answers stale, so only the latest request's
// answer is applied.
//
//   const int g = latest_.start();
//   BrandsApi::fetchBrandDetail(id, this, [this, g](auto brand) {
//       if (!latest_.isCurrent(g)) return;
//       ...
//   });
class LatestRequest {
public:
    int start() { return ++generation_; }
    bool isCurrent(int generation) const { return generation == generation_; }
    // Makes every answer still under way stale.
    void cancel() { ++generation_; }
    int generation() const { return generation_; }

private:
    int generation_ = 0;
};
