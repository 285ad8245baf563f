<#
.SYNOPSIS
    Builds dxfsxf and runs every Windows-side test program on this PC.

.DESCRIPTION
    The Windows side of scripts/test.sh: the same test programs, built with
    CMake and run natively by CTest, with the same summary at the end.
    They map their own test drives (tests\support\test-drives.txt) for
    this session, in the build folder, and take them away when they end; they
    write the registry under HKEY_CURRENT_USER and put back every key they
    change. docs/building.md says what to install.

.PARAMETER Toolchain
    mingw: MSYS2's MinGW-w64 (in C:\msys64\mingw64\bin or under MSYS2_ROOT,
    put first on PATH). msvc: Visual Studio 2019 or later, or its Build
    Tools, with the C++ workload.

.PARAMETER Tests
    Only the CTest runs whose names match, as ctest -R takes them.

.EXAMPLE
    powershell -ExecutionPolicy Bypass -File scripts\test.ps1 -Toolchain msvc

.EXAMPLE
    powershell -ExecutionPolicy Bypass -File scripts\test.ps1 -Tests e2e.96dpi
#>
[CmdletBinding()]
param(
    [ValidateSet('mingw', 'msvc')]
    [string]$Toolchain = 'mingw',
    # Only the CTest runs whose names match (ctest -R), as 'contract.win32' or 'e2e.96dpi'.
    [string]$Tests = ''
)
# Native programs write their warnings to the error output. Windows
# PowerShell 5.1 makes each an error record in a redirected run (*> log),
# which 'Stop' would turn into the end of the run: failures are told by
# the programs' exit codes instead.
$ErrorActionPreference = 'Continue'
$root = Split-Path -Parent $PSScriptRoot
Set-Location $root

function Invoke-Checked([string]$Program, [string[]]$Arguments) {
    & $Program @Arguments
    if ($LASTEXITCODE -ne 0) {
        Write-Host "$Program $($Arguments -join ' ') failed (exit code $LASTEXITCODE)"
        exit $LASTEXITCODE
    }
}

function Add-ToPath([string]$Folder) {
    if (Test-Path $Folder) { $env:PATH = "$Folder;$env:PATH" }
}

if ($Toolchain -eq 'mingw') {
    # MSYS2's compiler first: another g++ on PATH (Strawberry Perl's, another
    # MinGW) would build with another runtime and other headers.
    $msys = if ($env:MSYS2_ROOT) { $env:MSYS2_ROOT } else { 'C:\msys64' }
    $msysBin = Join-Path $msys 'mingw64\bin'
    Add-ToPath $msysBin
    $gpp = Get-Command g++ -ErrorAction SilentlyContinue
    if (-not $gpp) {
        Write-Host "No MinGW-w64 g++: install MSYS2 and its packages (docs/building.md), or set MSYS2_ROOT"
        exit 1
    }
    if (-not $gpp.Source.StartsWith($msysBin, [StringComparison]::OrdinalIgnoreCase)) {
        Write-Warning "g++ is $($gpp.Source), not MSYS2's ($msysBin): the build may differ from the documented one"
    }
}

# Visual Studio or its Build Tools, whichever edition: its CMake where none
# is on PATH, and the generator of its version.
$generator = @()
$vswhere = Join-Path ${env:ProgramFiles(x86)} 'Microsoft Visual Studio\Installer\vswhere.exe'
if (Test-Path $vswhere) {
    $found = @('-latest', '-products', '*', '-requires', 'Microsoft.VisualStudio.Component.VC.Tools.x86.x64')
    $studio = & $vswhere @found -property installationPath
    $version = & $vswhere @found -property installationVersion
    if (-not (Get-Command cmake -ErrorAction SilentlyContinue) -and $studio) {
        Add-ToPath (Join-Path $studio 'Common7\IDE\CommonExtensions\Microsoft\CMake\CMake\bin')
    }
    $years = @{ '16' = '2019'; '17' = '2022'; '18' = '2026' }
    $major = if ($version) { ($version -split '\.')[0] } else { '' }
    if ($Toolchain -eq 'msvc' -and $years.ContainsKey($major)) {
        $generator = @('-G', "Visual Studio $major $($years[$major])")
    }
}
if (-not (Get-Command cmake -ErrorAction SilentlyContinue)) {
    Write-Host "No CMake 3.25 or later on PATH (docs/building.md)"
    exit 1
}
if ($Toolchain -eq 'msvc' -and $generator.Count -eq 0) {
    Write-Host "No Visual Studio or Build Tools with the C++ workload (docs/building.md)"
    exit 1
}

# A test program that CTest had to end for its time leaves its drives
# mapped; they lead into this build folder, so they are ours to take away.
function Remove-LeftDrives {
    $drives = Join-Path $root "build\$Toolchain\test-drives"
    foreach ($line in (subst)) {
        if ($line -match '^([A-Z]:)\\: => (.*)$' -and $Matches[2].StartsWith($drives, 'OrdinalIgnoreCase')) {
            subst $Matches[1] /D | Out-Null
        }
    }
}

# The tests that skipped, each with its reason, from CTest's log: a test
# program whose tests all skipped shows as Passed in CTest's summary.
function Show-Skips {
    $log = Join-Path $root "build\$Toolchain\Testing\Temporary\LastTest.log"
    if (-not (Test-Path $log)) { return }
    $reason = ''
    $skips = @()
    foreach ($line in (Get-Content $log -Encoding UTF8)) {
        if ($line -match ': Skipped$') { $reason = 'next'; continue }
        if ($reason -eq 'next') { $reason = $line; continue }
        if ($line -match '^\[  SKIPPED \] (\S+) \(') {
            $skips += "  $($Matches[1]): $reason"
            $reason = ''
        }
    }
    if ($skips.Count -gt 0) {
        Write-Host "`nSkipped, with their reasons ($($skips.Count)):"
        $skips | Sort-Object -Unique | ForEach-Object { Write-Host $_ }
    }
}

$code = 1
try {
    Invoke-Checked cmake (@('--preset', $Toolchain) + $generator)
    Invoke-Checked cmake @('--build', '--preset', $Toolchain, '--parallel')
    $only = if ($Tests) { @('-R', $Tests) } else { @() }
    & ctest --preset $Toolchain @only
    $code = $LASTEXITCODE
    Show-Skips
} finally {
    Remove-LeftDrives
}
exit $code
