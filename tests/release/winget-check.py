#!/usr/bin/python3
"""Checks the winget manifests of a release: each file against the winget JSON schema of its
type and version, then the rules between the files and the release that no schema states.

  winget-check.py SCHEMA_DIR MANIFEST_DIR INSTALLER

SCHEMA_DIR holds manifest.<type>.<version>.json; MANIFEST_DIR one version, one installer and one
defaultLocale manifest; INSTALLER the Zanto-Setup.exe they describe. Prints one line per fault
("FAIL Quendalor.Zanto.installer.yaml: Installers/0/InstallerSha256: ...") and exits 1 when
there is any, else prints "valid: ..." per file and exits 0.
"""
import hashlib
import json
import pathlib
import sys

import jsonschema
import yaml


class WingetLoader(yaml.SafeLoader):
    """YAML as winget reads it: a date such as 2026-12-18 stays a string."""


WingetLoader.yaml_implicit_resolvers = {
    first: [(tag, regexp) for tag, regexp in resolvers if tag != "tag:yaml.org,2002:timestamp"]
    for first, resolvers in yaml.SafeLoader.yaml_implicit_resolvers.items()
}


def schema_faults(schemas, name, manifest):
    """The manifest's faults against the schema its ManifestType and ManifestVersion name."""
    if not isinstance(manifest, dict):
        return [f"{name}: not a YAML mapping"]
    path = schemas / f"manifest.{manifest.get('ManifestType')}.{manifest.get('ManifestVersion')}.json"
    if not path.is_file():
        return [f"{name}: no schema {path.name} for its ManifestType and ManifestVersion"]
    schema = json.loads(path.read_text(encoding="utf-8"))
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema, format_checker=jsonschema.draft7_format_checker)
    return [f"{name}: {'/'.join(map(str, e.absolute_path)) or '(top)'}: {e.message}"
            for e in sorted(validator.iter_errors(manifest), key=lambda e: list(map(str, e.path)))]


def release_faults(manifests, installer):
    """What the files must agree on, and what this release promises of its installer."""
    by_type = {}
    for name, manifest in manifests.items():
        by_type.setdefault(manifest.get("ManifestType"), []).append(name)
    faults = [f"{len(by_type.get(t, []))} {t} manifests, not one" for t in ("version", "installer", "defaultLocale")
              if len(by_type.get(t, [])) != 1]
    if faults:
        return faults
    version, setup, locale = (manifests[by_type[t][0]] for t in ("version", "installer", "defaultLocale"))
    ident = version.get("PackageIdentifier")
    faults += [f"{name}: {key} {m.get(key)!r}, the version manifest says {version.get(key)!r}"
               for name, m in manifests.items() for key in ("PackageIdentifier", "PackageVersion", "ManifestVersion")
               if m.get(key) != version.get(key)]
    if locale.get("PackageLocale") != version.get("DefaultLocale"):
        faults.append(f"DefaultLocale {version.get('DefaultLocale')!r} has no defaultLocale manifest")
    expected_names = {f"{ident}.yaml", f"{ident}.installer.yaml", f"{ident}.locale.{locale.get('PackageLocale')}.yaml"}
    if set(manifests) != expected_names:
        faults.append(f"file names {sorted(manifests)}, expected {sorted(expected_names)}")
    digest = hashlib.sha256(installer.read_bytes()).hexdigest().upper()
    for i, entry in enumerate(setup.get("Installers", [])):
        merged = {**setup, **entry}
        expected = {"InstallerSha256": digest, "InstallerType": "nullsoft", "Scope": "user"}
        faults += [f"Installers/{i}/{key}: {str(merged.get(key))!r}, expected {value!r}"
                   for key, value in expected.items() if str(merged.get(key)).upper() != value.upper()]
        if (merged.get("InstallerSwitches") or {}).get("Silent") != "/S":
            faults.append(f"Installers/{i}: the silent switch is not /S")
    return faults


def main(schema_dir, manifest_dir, installer):
    schemas = pathlib.Path(schema_dir)
    manifests, faults = {}, []
    for path in sorted(pathlib.Path(manifest_dir).glob("*.yaml")):
        manifest = yaml.load(path.read_text(encoding="utf-8"), Loader=WingetLoader)
        file_faults = schema_faults(schemas, path.name, manifest)
        faults += file_faults
        manifests[path.name] = manifest if isinstance(manifest, dict) else {}
        if not file_faults:
            print(f"valid: {path.name} against {manifest['ManifestType']} {manifest['ManifestVersion']}")
    faults += release_faults(manifests, pathlib.Path(installer))
    for fault in faults:
        print(f"FAIL {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
