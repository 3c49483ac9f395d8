/*
 * Writes each pending spool entry to the store in the spool's order. Unreadable entries are moved
 * to rejected, and stored ones are marked done. The first failed Open or Store ends the loop and
 * leaves the rest pending. The count left then decides: with none left the outage episode is
 * closed, otherwise one is opened, and the operator message is set only when OpenEpisode returns
 * true.
 */
#include "stats/StatsRun.h"

namespace zantrel::stats {

Delivery WriteSpool(const Spool& spool, MeasurementStore& store) {
  Delivery d;
  const auto pending = spool.Pending();
  size_t next = 0;
  if (!pending.empty() && store.Open(d.error)) {
    for (; next < pending.size(); ++next) {
      std::string readError;
      const auto m = spool.Read(pending[next], readError);
      if (!m) {
        d.log.push_back("Not a spooled measurement, moved to rejected: " + readError);
        spool.Reject(pending[next]);
        continue;
      }
      if (!store.Store(*m, d.error)) break;
      spool.Done(pending[next]);
      ++d.stored;
      d.log.push_back("Stored " + m->source + " results of " + m->report + " (" +
                      std::to_string(m->values.size()) + " values).");
    }
  }
  // When Open fails, next stays 0, so every pending entry counts as waiting and d.error holds the
  // reason.
  d.waiting = static_cast<int>(pending.size() - next);
  if (d.waiting == 0) {
    if (spool.CloseEpisode())
      d.log.push_back("The statistics database is reached again; the spool is written.");
    return d;
  }
  d.log.push_back(std::to_string(d.waiting) + " measurement(s) wait in " +
                  spool.Folder().string() + ": " + d.error);
  if (spool.OpenEpisode())
    d.message = d.error + "\n\nThe results are kept in " + spool.Folder().string() +
                " and written to the database as soon as it can be reached again.";
  return d;
}

}  // namespace zantrel::stats
