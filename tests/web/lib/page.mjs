// The page's side of the tests: what host/web's page shows of itself.
// Everything the tests read from the page goes through here, so the page's
// contract is written down in one place.

// Runs a script-host script in the page (?script=URL) and resolves to the
// trace the page printed once the run has ended.
export async function runScriptInPage(page, baseUrl, scriptPath, { timeout = 120000 } = {}) {
    await page.goto(`${baseUrl}?script=${encodeURIComponent(scriptPath)}`);
    await page.waitForFunction(() => document.documentElement.dataset.scriptDone !== undefined, null,
                               { timeout, polling: 100 });
    return page.evaluate(() => document.getElementById('trace').textContent);
}
