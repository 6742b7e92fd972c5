#pragma once

/// The printer object; arrives with printing.
class Printer
{
};
