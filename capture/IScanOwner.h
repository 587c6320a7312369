#pragma once

// Offered by the form that owns the serial scanner port (frmHelper::turnOnSerialScanner):
// told, once nothing else runs, for each scan that has ended while it owned the port, also after
// the port was released. The scan waits in the helper form for
// modSymbolRoutines::captureSerialScan to take during the call; one the owner does not take is
// dropped.
class IScanOwner
{
public:
    virtual ~IScanOwner() = default;
    virtual void serialScanComplete() = 0;
};
