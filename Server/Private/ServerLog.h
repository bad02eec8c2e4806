// The three kinds of library log line and the callbacks the host registered for them. Callbacks may
// call back into the library (a host forwards its own log to pv_logToVantrix), so lines are gathered
// in an FLogBatch while the library's state is locked and delivered after the lock is released.

#pragma once

#include "PivoraRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace VantrixServer
{
	enum class ELogKind
	{
		Info,
		Error,
		Verbose
	};

	// Callback registry; lives in static storage so registration works before pv_initialise.
	namespace LogCallbacks
	{
		void Register(ELogKind Kind, PvLogCallback Callback);
		void Unregister(ELogKind Kind, PvLogCallback Callback);
		// Sends one line to every callback of that kind; call without holding the state lock.
		void Deliver(ELogKind Kind, const std::string& Line);
	} // namespace LogCallbacks

	class FLogBatch
	{
	public:
		void Info(std::string Line) { Lines.emplace_back(ELogKind::Info, std::move(Line)); }
		void Error(std::string Line) { Lines.emplace_back(ELogKind::Error, std::move(Line)); }
		void Verbose(std::string Line) { Lines.emplace_back(ELogKind::Verbose, std::move(Line)); }

		// Delivers and forgets the gathered lines, in order.
		void Flush();

	private:
		std::vector<std::pair<ELogKind, std::string>> Lines;
	};
} // namespace VantrixServer
