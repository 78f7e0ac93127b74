/*
 * Keeps the run's one advertising service as a plain pointer, without owning it.
 */
#include "platform/services/ad_service.h"

namespace nock {

namespace {
AdService* gService = nullptr;
}  // namespace

AdService* AdService::current() { return gService; }

void AdService::install(AdService* service) { gService = service; }

}  // namespace nock
